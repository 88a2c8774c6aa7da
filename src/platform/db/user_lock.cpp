#include "platform/db/user_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/db/connection.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/names.h"
#include "platform/db/pg_user_lock.h"
#include "platform/db/server_path.h"

namespace payslip::db {
namespace {

bool Plain(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// An exclusive flock on an open file description: it conflicts with every other
// open of the file, in this process as in others, and goes with the last
// descriptor of the description, so with the process.
class FileUserLock : public UserLock {
 public:
  FileUserLock(int fd, std::string userId) : fd_(fd), userId_(std::move(userId)) {}
  ~FileUserLock() override { ::close(fd_); }
  FileUserLock(const FileUserLock&) = delete;
  FileUserLock& operator=(const FileUserLock&) = delete;

  const std::string& UserId() const override { return userId_; }

 private:
  int fd_;
  std::string userId_;
};

}  // namespace

std::string UserLockFile(std::string_view databaseFile, std::string_view job,
                         std::string_view userId) {
  std::string file(databaseFile);
  file += '.';
  file += job;
  file += '-';
  for (char c : TrimRight(userId)) {
    if (Plain(c)) {
      file += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      file += escaped;
    }
  }
  return file + ".lock";
}

std::unique_ptr<UserLock> TryLockUser(const Connection& connection, std::string_view job,
                                      std::string_view userId) {
  if (IsServerPath(connection.connectPath)) {
    return TryLockServerUser(connection.connectPath, job, userId);
  }
  const std::string path = UserLockFile(connection.DatabaseFile(), job, userId);
  // Close-on-exec: a program started from the holder must not keep the lock alive.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    // A database that cannot take its lock file cannot take the build either: say why
    // as a write to the database would.
    if (error == EACCES || error == EROFS || error == EPERM) {
      throw DbError("The payroll database " + connection.DatabaseFile() +
                    " cannot be changed: " + ReadOnlyReason(connection.DatabaseFile()));
    }
    throw DbError("Cannot open the lock file " + path + ": " + std::strerror(error));
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return nullptr;
    throw DbError("Cannot lock " + path + ": " + std::strerror(error));
  }
  return std::make_unique<FileUserLock>(fd, std::string(TrimRight(userId)));
}

}  // namespace payslip::db
