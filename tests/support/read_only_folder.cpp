/*
 * Takes write access to a folder away from the running process and copies a program, with its
 * shared libraries, to a folder that any user can enter.
 */
#include "support/read_only_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace payslip::testing {

void LoseWriteAccess(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  // The mode becomes r-x for owner, group and others; no one keeps write permission.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  // Modes do not stop root, so a process that is not root is done here.
  if (geteuid() != 0) return;
  constexpr int kNobody = 65534;
  // The group is dropped before the user, because once the process is no longer root, setgid would
  // fail. Exit code 99 marks a failed switch.
  if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
    std::perror("cannot become nobody");
    std::exit(99);
  }
}

std::string CopyRunnableByAnyone(const std::filesystem::path& program,
                                 const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  // Any regular file whose name contains ".so", versioned names included, is copied beside the
  // program.
  for (const fs::directory_entry& entry : fs::directory_iterator(program.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.find(".so") != std::string::npos) {
      fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing);
    }
  }
  const fs::path copy = folder / program.filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  return copy.string();
}

}  // namespace payslip::testing
