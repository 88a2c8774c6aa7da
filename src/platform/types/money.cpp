#include "platform/types/money.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace payslip {
namespace {

std::int64_t RoundHalfAway(long double value) {
  return static_cast<std::int64_t>(value < 0 ? value - 0.5L : value + 0.5L);
}

constexpr std::int64_t kPowers[] = {10'000, 1'000, 100, 10, 1};

}  // namespace

Money Money::FromDouble(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("not a finite amount");
  return Money(RoundHalfAway(static_cast<long double>(value) * kScale));
}

Money Money::Parse(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t units = 0, fraction = 0, scale = kScale;
  bool digits = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    units = units * 10 + (text[i] - '0');
    digits = true;
  }
  bool roundUp = false;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      digits = true;
      if (scale > 1) {
        scale /= 10;
        fraction += (text[i] - '0') * scale;
      } else if (scale == 1) {
        roundUp = text[i] >= '5';
        scale = 0;  // later digits cannot change a half-away rounding already decided
      }
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (!digits || i != text.size()) throw std::invalid_argument("'" + text + "' is not an amount");
  std::int64_t raw = units * kScale + fraction + (roundUp ? 1 : 0);
  return Money(negative ? -raw : raw);
}

Money Money::Rounded(int decimals) const {
  if (decimals < 0 || decimals > 4) throw std::invalid_argument("decimals must be 0..4");
  const std::int64_t step = kPowers[decimals];
  const std::int64_t half = step / 2;
  const std::int64_t magnitude = std::llabs(raw_);
  const std::int64_t rounded = (step == 1) ? magnitude : (magnitude + half) / step * step;
  return Money(raw_ < 0 ? -rounded : rounded);
}

std::string Money::ToText(int decimals) const {
  const Money r = Rounded(decimals);
  const std::int64_t magnitude = std::llabs(r.raw_);
  std::string text = std::to_string(magnitude / kScale);
  if (decimals > 0) {
    std::string fraction = std::to_string(magnitude % kScale + kScale).substr(1, decimals);
    text += "." + fraction;
  }
  return r.raw_ < 0 ? "-" + text : text;
}

Money Money::operator*(double factor) const {
  return Money(RoundHalfAway(static_cast<long double>(raw_) * factor));
}

}  // namespace payslip
