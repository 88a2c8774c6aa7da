/*
 * Creates a uniquely named folder under the system temporary folder and removes it with its
 * contents when the object is destroyed.
 */
#include "support/temp_dir.h"

#include <random>

namespace payslip::testing {

TempDir::TempDir() {
  std::random_device random;
  // create_directory answers false when the name already exists, so the loop tries fresh random
  // names until one is free.
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            ("payslip-test-" + std::to_string(random()) + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace payslip::testing
