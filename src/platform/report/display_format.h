#pragma once

#include <string>
#include <string_view>

#include "platform/types/date_time.h"
#include "platform/types/money.h"

namespace payslip::report {

// A number in a display pattern: the decimals are the digits after '.', a ','
// in the pattern groups thousands ("#,##0.00" -> "1,234.50"); an empty pattern
// prints plain decimals as stored. Rounds half away from zero.
std::string FormatNumber(std::string_view pattern, Money value);
// A date in a pattern of DD, MM, YYYY, YY and literal characters ("DD/MM/YYYY").
std::string FormatDate(std::string_view pattern, Date date);

}  // namespace payslip::report
