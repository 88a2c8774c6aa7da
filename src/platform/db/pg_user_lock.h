#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/db/user_lock.h"

namespace payslip::db {

// The lock of `job` for `userId` on the server database of `connectPath`: a session
// advisory lock of the server, held on a session of its own so that it conflicts with
// every other holder, on this machine or another, and goes when its holder ends.
// nullptr while another holder has it. Throws DbError when the server cannot be reached.
std::unique_ptr<UserLock> TryLockServerUser(const std::string& connectPath, std::string_view job,
                                            std::string_view userId);

}  // namespace payslip::db
