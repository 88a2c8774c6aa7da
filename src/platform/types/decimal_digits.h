#pragma once

#include <cstdint>

namespace payslip {

// Significant decimal digits a double is taken to wherever its decimal value counts:
// its display precision, so 2.675 counts as 2.675 and not as 2.67499999999999982.
inline constexpr int kDoubleDigits = 15;

// A number as mantissa x 10^exponent; the mantissa carries the sign.
struct DecimalDigits {
  std::int64_t mantissa = 0;
  int exponent = 0;
};

// A double rounded to kDoubleDigits significant digits (0 gives mantissa 0). Throws
// std::invalid_argument for infinities and NaN.
DecimalDigits ToDecimalDigits(double value);

}  // namespace payslip
