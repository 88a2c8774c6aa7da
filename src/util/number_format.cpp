/*
 * Formats doubles and money amounts by picture patterns. Each value first becomes a non-negative
 * Decimal of digits and a power of ten, with its sign passed separately. FormatPicture splits the
 * pattern into sections and measures each with LayoutOf. It then picks a section by sign and by
 * whether the value rounds to zero, scales the digits to that section's decimal places with
 * ScaledDigits and writes them with Render. When no picture applies, the value falls back to
 * GeneralText.
 */
#include "util/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/types/decimal_digits.h"
#include "util/util_error.h"

namespace payslip::util {
namespace {

// A scaled value with more integer digits than this goes to general text instead of a picture.
constexpr std::size_t kMaxIntegerDigits = 18;

// A non-negative number: digits x 10^exponent. The digits have no leading zero and are
// empty for zero.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

void StripLeadingZeros(std::string& digits) {
  // find_first_not_of gives npos for all zeros and the min turns that into the full length, so
  // "000" becomes empty, the Decimal form of zero.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// The magnitude of a finite double, to its display precision.
Decimal DecimalOf(double value) {
  // The sign is dropped here; the callers pass it separately.
  const DecimalDigits parts = ToDecimalDigits(value);
  Decimal decimal{std::to_string(parts.mantissa < 0 ? -parts.mantissa : parts.mantissa),
                  parts.exponent};
  StripLeadingZeros(decimal.digits);
  return decimal;
}

Decimal DecimalOf(Money value) {
  // The negation is done in unsigned arithmetic, and exponent -4 reads the raw value with four
  // decimals, so a raw 12345 is 1.2345.
  const std::uint64_t magnitude = value.Raw() < 0 ? 0 - static_cast<std::uint64_t>(value.Raw())
                                                  : static_cast<std::uint64_t>(value.Raw());
  Decimal decimal{std::to_string(magnitude), -4};
  StripLeadingZeros(decimal.digits);
  return decimal;
}

// The digits of value x 10^decimals rounded half away from zero to a whole number; empty
// for zero.
std::string ScaledDigits(const Decimal& value, int decimals) {
  std::string digits = value.digits;
  // A non-negative shift appends zeros; a negative one drops digits. "12355" with exponent -4 at 2
  // decimals drops "55", and since the first dropped digit is 5 it rounds "123" up to "124".
  const int shift = value.exponent + decimals;
  if (digits.empty()) return digits;
  if (shift >= 0) return digits.append(static_cast<std::size_t>(shift), '0');
  const std::size_t drop = static_cast<std::size_t>(-shift);
  // Dropping more digits than exist means the first dropped digit is an implied zero, so the value
  // rounds to zero. With exactly as many, "5" at exponent -1 still rounds up to "1".
  if (drop > digits.size()) return "";
  const bool roundUp = digits[digits.size() - drop] >= '5';
  digits.resize(digits.size() - drop);
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i - 1];
    }
  }
  StripLeadingZeros(digits);
  return digits;
}

// The index of the quote that closes the one at `open`; the end of `text` when unclosed.
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
  // The closing quote is the next occurrence of the same quote character; when there is none, npos
  // clamps to the end and ends the caller's loop.
  return std::min(text.find(text[open], open + 1), text.size());
}

// Splits at ';' outside quotes into at most three sections.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  // The loop stops once three sections are collected, so text after a third ';' is dropped:
  // "a;b;c;d" gives a, b and c.
  for (std::size_t i = 0; i < pattern.size() && sections.size() < 3; ++i) {
    if (pattern[i] == '\'' || pattern[i] == '"') {
      i = ClosingQuote(pattern, i);
    } else if (pattern[i] == ';') {
      sections.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
  }
  // At least one section is always returned, so sections[0] exists; "0;" gives "0" and an empty
  // second section.
  if (sections.size() < 3) sections.push_back(pattern.substr(start));
  return sections;
}

// Counts digit placeholders on each side of the point and how many of them must print a digit, and
// records whether grouping is on.
struct Layout {
  std::size_t integerPlaceholders = 0;
  std::size_t minIntegerDigits = 0;
  std::size_t fractionPlaceholders = 0;
  std::size_t minFractionDigits = 0;
  bool thousands = false;
};

// minFractionDigits is the position of the last '0' after the point, so ".#0" needs 2.
// minIntegerDigits counts from the first integer '0' onward, so "#0#" needs 2.
Layout LayoutOf(std::string_view section, std::string_view pattern) {
  Layout layout;
  bool afterPoint = false;
  std::optional<std::size_t> firstZero;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '\'' || c == '"') {
      i = ClosingQuote(section, i);
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++layout.fractionPlaceholders;
        if (c == '0') layout.minFractionDigits = layout.fractionPlaceholders;
      } else {
        if (c == '0' && !firstZero) firstZero = layout.integerPlaceholders;
        ++layout.integerPlaceholders;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      layout.thousands = true;
    } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
               (section[i + 1] == '+' || section[i + 1] == '-')) {
      throw UtilError("Scientific notation is not supported: '" + std::string(pattern) + "'");
    }
  }
  if (firstZero) layout.minIntegerDigits = layout.integerPlaceholders - *firstZero;
  return layout;
}

// Writes a section for `scaled`, the value's digits with the section's decimals implied.
std::string Render(std::string_view section, const Layout& layout, const std::string& scaled,
                   bool minus) {
  const std::size_t decimals = layout.fractionPlaceholders;
  std::string integer, fraction;
  // The section's decimals are implied in scaled: "124" at 2 decimals splits into integer "1" and
  // fraction "24", while "5" gives an empty integer and fraction "05".
  if (scaled.size() > decimals) {
    integer = scaled.substr(0, scaled.size() - decimals);
    fraction = scaled.substr(scaled.size() - decimals);
  } else {
    fraction = std::string(decimals - scaled.size(), '0') + scaled;
  }
  std::size_t fractionLength = decimals;
  // Trailing zeros beyond minFractionDigits are trimmed, so 1.5 under "0.##" prints "1.5".
  while (fractionLength > layout.minFractionDigits && fraction[fractionLength - 1] == '0') {
    --fractionLength;
  }
  // Padding only reaches minIntegerDigits, so 0.5 under "0.00" prints "0.50" but under "#.00"
  // prints ".50".
  if (integer.size() < layout.minIntegerDigits) {
    integer.insert(0, layout.minIntegerDigits - integer.size(), '0');
  }

  std::string out;
  bool signPending = minus;
  // The sign is written once, at the first placeholder or point, so literal text before them comes
  // first: -5 under "'$'0" gives "$-5".
  const auto putSign = [&] {
    if (signPending) out.push_back('-');
    signPending = false;
  };
  // A separator goes after each digit with a multiple of three digits to its right, so grouping
  // follows the whole integer: 1234567 under "#,##0" gives "1,234,567".
  const auto putIntegerDigits = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
    for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(from, 0); k <= to; ++k) {
      out.push_back(integer[k]);
      const std::ptrdiff_t following = static_cast<std::ptrdiff_t>(integer.size()) - 1 - k;
      if (layout.thousands && following > 0 && following % 3 == 0) out.push_back(',');
    }
  };

  // Integer placeholders are matched to digits from the right; the first takes any excess.
  const std::ptrdiff_t excess = static_cast<std::ptrdiff_t>(integer.size()) -
                                static_cast<std::ptrdiff_t>(layout.integerPlaceholders);
  std::ptrdiff_t integerIndex = 0;
  std::size_t fractionIndex = 0;
  bool afterPoint = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = ClosingQuote(section, i);
      out.append(section.substr(i + 1, close - i - 1));
      i = close;
    } else if ((c == '0' || c == '#') && !afterPoint) {
      putSign();
      const std::ptrdiff_t digit = integerIndex + excess;
      // The first placeholder writes everything from digit 0 up to its own position, taking the
      // excess. Each later one writes one digit, and a negative position has no digit and writes
      // nothing.
      putIntegerDigits(integerIndex == 0 ? 0 : digit, digit);
      ++integerIndex;
    } else if (c == '0' || c == '#') {
      putSign();
      if (fractionIndex < fractionLength) out.push_back(fraction[fractionIndex]);
      ++fractionIndex;
    } else if (c == '.') {
      // Any point after the first is skipped entirely.
      if (afterPoint) continue;
      afterPoint = true;
      putSign();
      // With no integer placeholders, as in ".00", the integer digits are written at the point so
      // they are not lost: 12.5 gives "12.50".
      if (layout.integerPlaceholders == 0) {
        putIntegerDigits(0, static_cast<std::ptrdiff_t>(integer.size()) - 1);
      }
      // The point is printed only when a fraction digit follows, so 3 under "0.##" gives "3".
      if (fractionLength > 0) out.push_back('.');
    } else if (c != ',') {
      out.push_back(c);
    }
  }
  return out;
}

// The picture text, or nullopt when the value is to be written as general text.
std::optional<std::string> FormatPicture(std::string_view pattern, bool negative,
                                         const Decimal& magnitude) {
  const std::vector<std::string_view> sections = SplitSections(pattern);
  std::vector<Layout> layouts;
  for (std::string_view section : sections) layouts.push_back(LayoutOf(section, pattern));
  // All layouts are measured before this test, so a scientific pattern in any section throws even
  // when the first section is empty.
  if (sections[0].empty()) return std::nullopt;

  // A negative value uses the second section when it is present and non-empty; otherwise it uses
  // the first with a minus sign.
  std::size_t chosen = negative && sections.size() > 1 && !sections[1].empty() ? 1 : 0;
  bool minus = negative && chosen == 0;
  const std::string scaled = ScaledDigits(magnitude, layouts[chosen].fractionPlaceholders);
  // Rounding to zero is judged at the first chosen section's decimals. Under "0.00;(0.00);'zero'",
  // -0.004 scales to empty and prints "zero"; without a third section it prints "0.00" with no
  // minus.
  if (scaled.empty()) {
    chosen = sections.size() > 2 && !sections[2].empty() ? 2 : 0;
    minus = false;
  }
  if (scaled.size() > kMaxIntegerDigits + layouts[chosen].fractionPlaceholders) {
    return std::nullopt;
  }
  return Render(sections[chosen], layouts[chosen], scaled, minus);
}

// Fixed notation when the integer part fits in 15 digits and the value is at least
// 0.00001, otherwise scientific ("1.5E20", "2E-6"); trailing zeros dropped.
std::string GeneralText(double value) {
  // Non-finite values are named here and never reach DecimalOf.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  Decimal decimal = DecimalOf(value);
  if (decimal.digits.empty()) return "0";
  // Trailing zeros move into the exponent, so "1500" becomes "15" with exponent 2, and
  // integerDigits, the place of the point, is 4.
  while (decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    ++decimal.exponent;
  }
  const std::string& digits = decimal.digits;
  const int integerDigits = decimal.exponent + static_cast<int>(digits.size());
  std::string text = value < 0 ? "-" : "";
  // 1.5E20 has digits "15" and 21 integer digits, giving "1.5E20". 0.000002 has -5 and gives
  // "2E-6", while 0.00001 has -4 and stays "0.00001".
  if (integerDigits > kDoubleDigits || integerDigits < -4) {
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "E" + std::to_string(integerDigits - 1);
  } else if (integerDigits <= 0) {
    text += "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
  } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
    // A whole number gets its zeros back: "15" with 4 integer digits gives "1500".
    text += digits + std::string(integerDigits - digits.size(), '0');
  } else {
    // The point goes inside the digits: "125" with 2 integer digits gives "12.5".
    text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
  }
  return text;
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value) {
  if (!std::isfinite(value)) return GeneralText(value);
  // signbit counts -0.0 as negative, but its empty digits send it to the zero section with no
  // minus.
  if (auto text = FormatPicture(pattern, std::signbit(value), DecimalOf(value))) return *text;
  return GeneralText(value);
}

std::string FormatFloat(std::string_view pattern, Money value) {
  if (auto text = FormatPicture(pattern, value.Raw() < 0, DecimalOf(value))) return *text;
  return GeneralText(value.ToDouble());
}

}  // namespace payslip::util
