#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace payslip::ui {

// Text without trailing blanks, as fixed-width fields hold it.
std::string_view TrimTrailing(std::string_view text);
// A whole decimal integer ("4", "-1"); nullopt for anything else.
std::optional<int> ParseIndex(std::string_view text);

}  // namespace payslip::ui
