// Times a build of payslip lines over one period of a large demo company.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "lines/line_build.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_ui.h"

namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long long CountLines(payslip::db::Connection& connection) {
  payslip::db::Query query(connection, "count");
  query.sql.Add("SELECT COUNT(*) AS N, COUNT(DISTINCT EMP_NO) AS E FROM PAYSLIP");
  query.EnableEncryption("KWELD7384");
  query.Open();
  std::printf("line-build: %lld payslips\n",
              static_cast<long long>(query.FieldByName("E").AsInteger()));
  return query.FieldByName("N").AsInteger();
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const int employees = argc > 1 ? std::stoi(argv[1]) : 10'000;
  const fs::path folder = fs::temp_directory_path() / "payslip_line_build_bench";
  fs::remove_all(folder);
  try {
    payslip::demo::DemoOptions demo;
    demo.path = folder.string();
    demo.employees = employees;
    demo.overwrite = true;
    const payslip::demo::DemoSummary summary = payslip::demo::CreateDemoDatabase(demo);
    const long beforeBuild = PeakKilobytes();

    payslip::db::Connection connection;
    connection.connectPath = folder.string();
    connection.Open();
    // A quiet UI: progress and messages are recorded, not printed.
    payslip::ui::ScriptedUi ui;
    payslip::ui::ScopedUi scopedUi(ui);
    payslip::data::TFormMsg progress;

    payslip::lines::LineBuildOptions options;
    options.userId = "ADMIN";
    options.cycles =
        payslip::payroll::CycleChoice::FromIndex(payslip::payroll::kCycleMidAndEnd, "E");
    options.sortIndex = 8;  // a combined key: every employee
    const std::string period = summary.period.Text();

    const auto start = std::chrono::steady_clock::now();
    payslip::lines::BuildPayslipLines(connection, options, true, period);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long lines = CountLines(connection);
    std::printf("line-build: %d employees, period %s, %lld lines\n", summary.employees,
                period.c_str(), lines);
    std::printf("line-build: %.2f s, %.0f employees per second\n", seconds,
                summary.employees / seconds);
    std::printf("line-build: peak memory %.1f MB (%.1f MB before the build)\n",
                PeakKilobytes() / 1024.0, beforeBuild / 1024.0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    fs::remove_all(folder);
    return 1;
  }
  fs::remove_all(folder);
  return 0;
}
