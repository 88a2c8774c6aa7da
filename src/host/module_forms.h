#pragma once

#include <memory>
#include <string>

#include "platform/ui/form.h"

namespace payslip::db {
class Connection;
class DataSet;
}  // namespace payslip::db

// The windows and the query SQL the main window reaches in rooms above it; those
// rooms define them (see README.md).
namespace payslip::host {

class TFormMain;

// The payslip parameter dialog TRptParamPaySlip (no owner), not yet shown.
std::unique_ptr<ui::Form> CreatePayslipDialog(TFormMain& main);

// The query editor TFormQuery, handed the period, not yet shown.
std::unique_ptr<ui::Form> CreateQueryEditor(TFormMain& main, const std::string& period);

// The employee selection condition of the stored query `code`, from the criteria
// rows of `criteria` (the QUERY table): " and (...)" or a single blank. Raises the
// error to show when the rows do not make a sound condition.
std::string BuildQueryClause(db::DataSet& criteria, const std::string& code);

// Runs `clause` once over the employees of `userId`; raises the error to show
// ("Invalid Query String Found ! ...") when the database refuses it.
void TestQueryClause(db::Connection& connection, const std::string& userId,
                     const std::string& clause);

}  // namespace payslip::host
