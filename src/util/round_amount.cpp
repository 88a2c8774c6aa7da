/*
 * Rounds half away from zero. The value is scaled by 10^decimals and 0.5 is added away from zero;
 * it is then formatted to two decimals, parsed back and truncated before being scaled down.
 */
#include "util/round_amount.h"

#include <charconv>
#include <cmath>
#include <string>

#include "util/number_format.h"

namespace payslip::util {

double RoundAmount(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const double scale = std::pow(10.0, decimals);
  const double shifted = value >= 0 ? value * scale + 0.5 : value * scale - 0.5;
  const std::string text = FormatFloat("0.00", shifted);
  double parsed = 0;
  std::from_chars(text.data(), text.data() + text.size(), parsed);
  const double result = std::trunc(parsed) / scale;
  // Tiny results, including negative zero, snap to plain 0.0.
  return result > -1e-8 && result < 1e-8 ? 0.0 : result;
}

}  // namespace payslip::util
