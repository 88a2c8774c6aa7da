#pragma once

#include <optional>
#include <string_view>

#include "platform/types/date_time.h"

namespace payslip::query {

// A date typed in the short date format DD/MM/YYYY (day and month may have one
// digit); nullopt when the text is not a real date in that format.
std::optional<Date> ParseShortDate(std::string_view text);

}  // namespace payslip::query
