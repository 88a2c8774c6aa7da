#pragma once

#include <string>
#include <string_view>

#include "platform/os/clock.h"

namespace payslip::epayslip {

// Formats `at` by a date pattern of the name templates: "YYYY", "YY", "MMM"
// (upper-case short month name, "JUN"), "MM", "DD", "HH" (00..23), "NN" (minutes)
// and "SS", letters in any case; every other character is copied.
std::string FormatDatePattern(std::string_view pattern, const os::LocalDateTime& at);

// The same for a date at midnight.
std::string FormatDatePattern(std::string_view pattern, Date date);

// `text` without the characters whose code is below 31 (line breaks, tabs).
std::string RemoveControlChars(std::string_view text);

}  // namespace payslip::epayslip
