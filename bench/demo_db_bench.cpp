// Times the demo database generator on a large company.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "demo/demo_database.h"

// argv[1], when given, is the employee count, parsed with std::stoi, and 10,000 otherwise. The
// folder lies under the system temp directory.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const int employees = argc > 1 ? std::stoi(argv[1]) : 10'000;
  const fs::path folder = fs::temp_directory_path() / "payslip_demo_db_bench";
  // The folder is emptied before the run, so files left by an earlier run cannot mix into this
  // database. options.overwrite is set as well.
  fs::remove_all(folder);

  payslip::demo::DemoOptions options;
  options.path = folder.string();
  options.employees = employees;
  options.overwrite = true;
  try {
    // Only CreateDemoDatabase is timed. Removing the folder is outside the timed span.
    const auto start = std::chrono::steady_clock::now();
    const payslip::demo::DemoSummary summary = payslip::demo::CreateDemoDatabase(options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("demo-db: %d employees, %lld pay headers, %lld detail rows\n", summary.employees,
                static_cast<long long>(summary.headers),
                static_cast<long long>(summary.DetailRowTotal()));
    // The rate is employees divided by wall seconds. For example, 10,000 employees in 4 s prints
    // 2500 employees per second.
    std::printf("demo-db: %.2f s in total, %.0f employees per second\n", seconds,
                summary.employees / seconds);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    // The folder is removed on failure as well as on success, so no partial database is left in
    // the temp directory.
    fs::remove_all(folder);
    return 1;
  }
  fs::remove_all(folder);
  return 0;
}
