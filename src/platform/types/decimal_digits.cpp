/*
 * Splits a finite double into an integer mantissa of kDoubleDigits significant decimal digits and
 * a power-of-ten exponent, with the sign carried on the mantissa.
 */
#include "platform/types/decimal_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace payslip {

DecimalDigits ToDecimalDigits(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("not a finite number");
  std::array<char, 64> buffer;
  const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                  std::chars_format::scientific, kDoubleDigits - 1)
                        .ptr;
  const std::string_view text(buffer.data(), end - buffer.data());  // "d.dddde+XX"
  const std::size_t e = text.find('e');
  DecimalDigits result;
  for (char c : text.substr(0, e)) {
    if (c != '.') result.mantissa = result.mantissa * 10 + (c - '0');
  }
  const std::size_t exponentStart = text[e + 1] == '+' ? e + 2 : e + 1;
  std::from_chars(text.data() + exponentStart, end, result.exponent);
  // Lowering the exponent by the number of fraction digits makes the value equal mantissa times
  // ten to the exponent. For example, 2.5 gives 25 followed by zeros and an exponent of 1 -
  // kDoubleDigits.
  result.exponent -= kDoubleDigits - 1;
  if (std::signbit(value)) result.mantissa = -result.mantissa;
  return result;
}

}  // namespace payslip
