#pragma once

#include <string>

#include "platform/types/money.h"

// Text forms of figures on payslip lines. Later writers compare some of these texts,
// so each is written one way only.
namespace payslip::lines {

// Six characters, two decimals, right-aligned ("%6.2f": " 15.00", "1234.50").
std::string Fixed62(Money value);
// Two decimals, no padding ("0.00").
std::string Fixed2(Money value);
// A number as plain decimal text without trailing zeros ("15.5", "22").
std::string NumberText(Money value);
// A counter with two digits and a leading zero below 10 ("07", "10", "123").
std::string TwoDigits(int counter);
// The number held in a text column ("" and blanks read as 0).
Money TextNumber(const std::string& text);

}  // namespace payslip::lines
