#pragma once

#include <string>
#include <string_view>

#include "platform/types/money.h"

namespace payslip::util {

// Formats `value` by a picture pattern, English separators:
//   0    a digit, or "0" where the value has none;
//   #    a digit, or nothing where the value has none;
//   .    the decimal point (the first one; a point with no digits after it is left out);
//   ,    anywhere: thousands separators every three digits left of the point;
//   'x' "x"  literal text; any other character is printed as it stands.
// The value is rounded half away from zero to the pattern's decimal places; integer
// digits beyond the placeholders go before the first one. Up to three sections separated
// by ';' apply to positive, negative and zero values; an empty or missing negative or
// zero section falls back to the first, which then prints a "-" in front of the first
// digit placeholder for negatives. A value that rounds to zero never prints a "-". An empty
// first section, or a double with more than 18 integer digits, gives general text with 15
// significant digits ("1E20"). Throws UtilError for scientific patterns (E+, E-).
// Doubles are first taken to 15 significant digits, their display precision, so
// 2.675 prints as 2.68 with "0.00".
std::string FormatFloat(std::string_view pattern, double value);

// As above; the amount's four decimals are used exactly.
std::string FormatFloat(std::string_view pattern, Money value);

}  // namespace payslip::util
