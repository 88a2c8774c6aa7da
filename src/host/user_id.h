#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace payslip::host {

// Width of the USERID column of the user's payslip lines (PAYSLIP), in characters:
// the longest user id the module can keep its rows under.
std::size_t UserIdWidth();

// The user id as the fixed-width USERID columns hold it: without trailing blanks
// ("ADMIN " is the user ADMIN).
std::string UserIdKey(std::string_view userId);

// Why `userId` cannot be used, nullopt when it can: an id longer than UserIdWidth()
// would be cut by some writes and kept whole by others, leaving rows of nobody.
std::optional<std::string> UserIdProblem(std::string_view userId);

}  // namespace payslip::host
