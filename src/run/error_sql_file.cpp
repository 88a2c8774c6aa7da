/*
 * Saves a failed statement as ERROR.SQL. The text is written to a fresh mkstemp file beside the
 * target, flushed and closed, then renamed over the target. The temporary file is removed on any
 * failure.
 */
#include "run/error_sql_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/os/host_folder.h"

namespace payslip::run {
namespace {

// The loop is needed because write may take fewer bytes than asked; a zero or negative result ends
// it as a failure.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::string ErrorSqlPath() { return os::NativePath("c:\\temp\\ERROR.SQL"); }

bool SaveErrorSql(const std::string& sql) {
  const std::string path = ErrorSqlPath();
  // mkstemp needs a writable, NUL-terminated buffer ending in six X characters, which it replaces
  // with the unique name.
  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemp creates a new file of its own (O_EXCL): nothing planted is opened.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  const bool written = WriteAll(fd, sql) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(name.data(), path.c_str()) != 0) {
    ::unlink(name.data());
    return false;
  }
  return true;
}

}  // namespace payslip::run
