#pragma once

namespace payslip::util {

// `value` rounded half away from zero to `decimals` places. The shifted value passes
// through two-decimal text on the way, so a value within 0.005 / 10^decimals below a
// rounding threshold rounds up (1.234999 -> 1.24 for two decimals). Results between
// -1e-8 and 1e-8 are 0.
double RoundAmount(double value, int decimals);

}  // namespace payslip::util
