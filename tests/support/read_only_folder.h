#pragma once

#include <filesystem>

namespace payslip::testing {

// Makes `folder` read-only for this process: its mode becomes r-x for everyone and,
// when the process runs as root (whom modes do not stop), the process becomes the
// unprivileged user "nobody". The change of user cannot be undone: call it only in
// the child of a death test (EXPECT_EXIT).
void LoseWriteAccess(const std::filesystem::path& folder);

}  // namespace payslip::testing
