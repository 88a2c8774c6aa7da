#pragma once

#include <memory>
#include <string>

#include "platform/ui/form.h"

namespace payslip::db {
class DataSet;
}

// The windows and the query SQL the main window reaches in rooms above it. The
// definitions in module_forms_stub.cpp stand in until those rooms provide theirs;
// each later definition replaces its stub (see README.md).
namespace payslip::host {

class TFormMain;

// The payslip parameter dialog TRptParamPaySlip (no owner), not yet shown.
std::unique_ptr<ui::Form> CreatePayslipDialog(TFormMain& main);

// The query editor TFormQuery, handed the period, not yet shown.
std::unique_ptr<ui::Form> CreateQueryEditor(TFormMain& main, const std::string& period);

// The employee selection condition of the stored query `code`, from the criteria
// rows of `criteria` (the QUERY table): " and (...)" or a single blank.
std::string BuildQueryClause(db::DataSet& criteria, const std::string& code);

}  // namespace payslip::host
