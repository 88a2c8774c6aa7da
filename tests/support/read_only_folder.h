#pragma once

#include <filesystem>
#include <string>

namespace payslip::testing {

// Makes `folder` read-only for this process: its mode becomes r-x for everyone and,
// when the process runs as root (whom modes do not stop), the process becomes the
// unprivileged user "nobody". The change of user cannot be undone: call it only in
// the child of a death test (EXPECT_EXIT).
void LoseWriteAccess(const std::filesystem::path& folder);

// Copies `program` and the shared libraries beside it into `folder` (created, open to
// everyone) and answers the copy's path: a process that became "nobody" can run the
// copy wherever the build lies (a checkout in a private folder included).
std::string CopyRunnableByAnyone(const std::filesystem::path& program,
                                 const std::filesystem::path& folder);

}  // namespace payslip::testing
