#pragma once

#include <string>
#include <string_view>

namespace payslip::util {

// The period code of a month: the year's decimal digits (not padded) followed by the
// month, with a "0" between them for months up to 9 (2021, 9 -> "202109").
std::string PeriodCode(int year, int month);

// The period code of the month after `period` ("202112" -> "202201"). Throws UtilError
// when `period` is not six digits ending in a month 01 to 12.
std::string NextPeriod(std::string_view period);

}  // namespace payslip::util
