/*
 * Turns doubles and decimal text into counts of ten-thousandths and back into text, rounding half
 * away from zero throughout. FromDouble and operator* reduce a double to a mantissa and a power of
 * ten with ToDecimalDigits, then let ScaleRounded do the decimal shift in 128 bits and throw once
 * the result leaves int64. Parse reads the digits directly, with no double in between.
 */
#include "platform/types/money.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/types/decimal_digits.h"

namespace payslip {
namespace {

// A 128-bit intermediate, so that a raw amount times a 15-digit mantissa cannot overflow.
__extension__ typedef __int128 Wide;

constexpr std::int64_t kPowers[] = {10'000, 1'000, 100, 10, 1};
constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();

Wide Magnitude(Wide value) { return value < 0 ? -value : value; }

// value x 10^exponent rounded half away from zero to a whole number of ten-thousandths.
// `value` stays below 10^34 (a raw amount times 15 digits), so it cannot overflow here.
std::int64_t ScaleRounded(Wide value, int exponent) {
  if (exponent < 0) {
    if (exponent < -35) return 0;
    Wide divisor = 1;
    for (int i = 0; i < -exponent; ++i) divisor *= 10;
    Wide quotient = value / divisor;
    const Wide remainder = Magnitude(value % divisor);
    // When twice the remainder reaches the divisor, the result rounds away from zero. For example,
    // 12350 x 10^-2 gives 124, and -12350 gives -124 because / truncates toward zero.
    if (remainder >= divisor - remainder) quotient += value < 0 ? -1 : 1;
    value = quotient;
  }
  for (int i = 0; i < exponent && value != 0; ++i) {
    if (Magnitude(value) > kMaxRaw) break;
    value *= 10;
  }
  if (Magnitude(value) > kMaxRaw) throw std::out_of_range("amount out of range");
  return static_cast<std::int64_t>(value);
}

void RequireFinite(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("not a finite amount");
}

}  // namespace

Money Money::FromDouble(double value) {
  RequireFinite(value);
  const DecimalDigits digits = ToDecimalDigits(value);
  // The +4 moves whole units to ten-thousandths: 1.00005, taken as 100005 x 10^-5, is scaled by
  // 10^-1 to 10001.
  return Money(ScaleRounded(digits.mantissa, digits.exponent + 4));
}

Money Money::Parse(const std::string& text) {
  const auto notAnAmount = [&text] {
    return std::invalid_argument("'" + text + "' is not an amount");
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t units = 0, fraction = 0, scale = kScale;
  bool digits = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    units = units * 10 + (text[i] - '0');
    digits = true;
    if (units > kMaxRaw / kScale) throw notAnAmount();
  }
  bool roundUp = false;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      digits = true;
      if (scale > 1) {
        scale /= 10;
        fraction += (text[i] - '0') * scale;
      } else if (scale == 1) {
        // The fifth decimal decides the rounding of the fourth, so "0.00005" gives raw 1, and
        // "-0.00005" gives -1 once the sign is applied.
        roundUp = text[i] >= '5';
        scale = 0;  // later digits cannot change a half-away rounding already decided
      }
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (!digits || i != text.size()) throw notAnAmount();
  if (units * kScale > kMaxRaw - fraction - (roundUp ? 1 : 0)) throw notAnAmount();
  std::int64_t raw = units * kScale + fraction + (roundUp ? 1 : 0);
  return Money(negative ? -raw : raw);
}

Money Money::Rounded(int decimals) const {
  if (decimals < 0 || decimals > 4) throw std::invalid_argument("decimals must be 0..4");
  const std::int64_t step = kPowers[decimals];
  const std::int64_t half = step / 2;
  const std::int64_t magnitude = std::llabs(raw_);
  // Rounds the magnitude and then restores the sign: at 2 decimals, 12350 becomes 12400 and -12350
  // becomes -12400.
  const std::int64_t rounded = (step == 1) ? magnitude : (magnitude + half) / step * step;
  return Money(raw_ < 0 ? -rounded : rounded);
}

std::string Money::ToText(int decimals) const {
  const Money r = Rounded(decimals);
  const std::int64_t magnitude = std::llabs(r.raw_);
  std::string text = std::to_string(magnitude / kScale);
  if (decimals > 0) {
    // Adding kScale gives a five-digit string whose leading 1 is dropped, which keeps the
    // fraction's leading zeros: 500 becomes "10500", cut to "05".
    std::string fraction = std::to_string(magnitude % kScale + kScale).substr(1, decimals);
    text += "." + fraction;
  }
  // The sign is taken after rounding, so -0.0040 at 2 decimals prints "0.00", not "-0.00".
  return r.raw_ < 0 ? "-" + text : text;
}

Money Money::operator*(double factor) const {
  RequireFinite(factor);
  const DecimalDigits digits = ToDecimalDigits(factor);
  // raw_ is already in ten-thousandths, so only the factor's exponent shifts: 10.0000 times 0.145
  // is 100000 x 145 x 10^-3 = 14500, that is 1.4500.
  return Money(ScaleRounded(static_cast<Wide>(raw_) * digits.mantissa, digits.exponent));
}

}  // namespace payslip
