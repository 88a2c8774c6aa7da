#pragma once

#include <string>
#include <vector>

#include "query/criterion.h"

namespace payslip::db {
class Connection;
}

namespace payslip::query {

// The codes that stand for a period window instead of stored rows.
bool IsPeriodWindowCode(const std::string& code);

// The selection condition of criteria rows: " and (" + the rows' fragments + ")",
// or a single blank when no row names a field. Values are written as SQL values,
// never as SQL text: quotes in text are doubled, numbers and dates are checked.
// Raises QueryError (naming the row and value) for a row with a value or field
// number but no field, a field name that is not a plain column name, a comparison
// or relation the editor does not offer, bracket texts other than brackets,
// brackets that do not pair up, a number field whose value is not a plain number,
// and a date field whose value is not a date (or YEAR=/MONTH=/DAY= a number).
std::string CriteriaClause(const std::vector<Criterion>& rows);

// The condition of a period window code (ACTIVE, TERM, HIRE, CONF) for `period`:
// the earliest start and latest end of the pay group periods of `period`, leave and
// claim groups left out; 1899-12-30 when there are none.
// REQUIRES: IsPeriodWindowCode(code); connection open.
std::string BuildPeriodWindowClause(db::Connection& connection, const std::string& code,
                                    const std::string& period);

}  // namespace payslip::query
