#include "support/read_only_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace payslip::testing {

void LoseWriteAccess(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  if (geteuid() != 0) return;
  constexpr int kNobody = 65534;
  if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
    std::perror("cannot become nobody");
    std::exit(99);
  }
}

}  // namespace payslip::testing
