#pragma once

#include <string_view>

namespace payslip::db {
class Query;
}

namespace payslip::lines {

struct LineBuildOptions;
struct LineBuildState;

// Whether the claim lines print claims of transaction cycle `cycle`: under "Mid &&
// End Month" only those of the M and E cycles (with the E row), otherwise those of
// every row's own cycle.
bool ClaimsOfCyclePrint(const LineBuildOptions& options, std::string_view cycle);

// Profile PAYSLIP_CJ: the claims transferred to payroll for the current row, as a
// heading per claim kind (expenses, entertainment, business trip, medical) followed
// by one line per claim with its remark and the employer-paid amount. Claim lines
// continue the suffix counter of the allowance lines written just before, and never
// reuse a line code of the employee's earlier claim lines (claims of another
// transaction row of the same payslip).
void AddClaimLines(LineBuildState& state);

// Opens `medical` (the report data module's AdsQueryMedical) as the keys EMPCODE;
// PERIOD_TO_TRANSFER;CYCLE;ALLW_DED_CODE of the claims the claim lines print:
// transferred to payroll and of one of the four printed kinds. An allowance entry
// with such a key is left to the claim lines; any other entry prints as an allowance.
void OpenPrintedClaimKeys(db::Query& medical);

}  // namespace payslip::lines
