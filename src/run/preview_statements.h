#pragma once

#include <string>
#include <vector>

#include "payroll/pay_cycles.h"

namespace payslip::db {
class Query;
}

// Statements of the preview run, one piece per line as the run writes them. Periods
// and the user id are parameters, never text in the statement.
namespace payslip::run {

// How the run reads the payroll headers.
struct HeaderSource {
  // ClientProfile3 PENDRAKO: the rebuilt history table OP_HTRX under the name P_HTRX.
  bool history = false;
};

// The period header sums per PERIOD and EMPCODE (AdsQueryHTRX), ordered by
// EMPCODE, PERIOD. Parameter PERIOD: the period, or the From period in
// multiple-period mode (every period from it on is read).
std::vector<std::string> PeriodHeaderQueryLines(const payroll::CycleChoice& cycles,
                                                bool multiplePeriods, HeaderSource source);

// The year-to-date sums per EMPCODE over all cycles (AdsQueryHTRXYTD). Parameters
// PERIOD1 (the year followed by "01") and PERIOD2 (the period).
std::vector<std::string> YearToDateQueryLines(HeaderSource source);

// ORDER BY clause of sort choice 0 … 11; choice 0 for any other index.
std::string SortClause(int sortIndex);

// The line query that drives the report (AdsQueryEmp): the user's payslip lines
// joined with the employee and their service record, ordered by the sort choice,
// then PERIOD, then PRTLINE. Parameter USERID. `mailbox` (FENWORTHIX) keeps only
// employees whose upper-cased EMAIL_AC_NO equals it (parameter MAILBOX).
std::vector<std::string> LineQueryLines(int sortIndex, bool mailbox);

// Closes `query` and gives it `lines` as its statement.
void SetQueryLines(db::Query& query, const std::vector<std::string>& lines);

// The client mailbox the FENWORTHIX line query keeps.
inline constexpr const char* kFenworthixMailbox = "PAYSLIP@FENWORTHIX.COM.SG";

}  // namespace payslip::run
