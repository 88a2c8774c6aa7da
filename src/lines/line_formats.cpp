/*
 * Converts Money figures and counters into the single text form each payslip column uses, and
 * reads a text column back as Money, so that texts written at different times compare equal.
 */
#include "lines/line_formats.h"

#include <cstdio>

#include "util/text.h"

namespace payslip::lines {

std::string Fixed62(Money value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%6.2f", value.Rounded(2).ToDouble());
  return buffer;
}

std::string Fixed2(Money value) { return value.ToText(2); }

std::string NumberText(Money value) {
  std::string text = value.ToText(4);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // A tiny negative value such as -0.00001 gives "-0.0000", trims to "-0" and is written "0".
  return text == "-0" ? "0" : text;
}

std::string TwoDigits(int counter) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", counter);
  return buffer;
}

Money TextNumber(const std::string& text) {
  const std::string trimmed = util::TrimSpaces(text);
  return trimmed.empty() ? Money() : Money::Parse(trimmed);
}

}  // namespace payslip::lines
