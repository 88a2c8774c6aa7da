#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace payslip::db {

class Connection;

// One job of one user on one database, held by one holder at a time, so that two
// runs of the same user cannot interleave their writes while other users' runs go
// on. The operating system releases the lock when its holder ends, however it ends:
// a crash or a kill leaves no stale lock. On an embedded database the lock is an
// advisory lock on a small file beside the database file (which stays); a server
// database can give the same promise with an advisory lock of its own.
class UserLock {
 public:
  virtual ~UserLock() = default;

  // The user the lock is held for, without trailing blanks.
  virtual const std::string& UserId() const = 0;
};

// Takes the lock of `job` (a short name such as "lines") for `userId` on the database
// of `connection`; nullptr while another holder has it: another process, or another
// open lock in this process. Trailing blanks of the user id do not count; its case
// does. Releasing is destroying the lock. Throws DbError when the lock cannot be
// made (for example a database folder that cannot be written).
// REQUIRES: connection open.
std::unique_ptr<UserLock> TryLockUser(const Connection& connection, std::string_view job,
                                      std::string_view userId);

// The file that holds the lock of `job` and `userId` beside `databaseFile`: the
// database file's name followed by ".<job>-<user>.lock", where characters other than
// letters, digits, '_' and '-' of the user id are written as %XX.
std::string UserLockFile(std::string_view databaseFile, std::string_view job,
                         std::string_view userId);

}  // namespace payslip::db
