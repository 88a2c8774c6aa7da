#pragma once

namespace payslip::lines {

struct LineBuildState;

// Profile PAYSLIP_CJ: the claims transferred to payroll for the current row, as a
// heading per claim kind (expenses, entertainment, business trip, medical) followed
// by one line per claim with its remark and the employer-paid amount. Claim lines
// continue the suffix counter of the allowance lines written just before.
void AddClaimLines(LineBuildState& state);

}  // namespace payslip::lines
