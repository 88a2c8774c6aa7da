// Times builds of payslip lines over one period of large demo companies: the default
// cycle choice (End Month, as the call hands it) and "Mid && End Month", each at every
// company size asked for. Each build runs in a process of its own, so its peak memory
// is its own. A build whose rate falls as the company grows has stopped being linear.
//
//   line_build_bench [EMPLOYEES ...]      (default: 10000 50000)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "lines/line_build.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_ui.h"

namespace {

namespace fs = std::filesystem;

struct Choice {
  const char* name;
  int radioIndex;  // -1: no pick, the call's default cycle
};

constexpr Choice kChoices[] = {
    {"default (End Month)", -1},
    {"Mid && End Month", payslip::payroll::kCycleMidAndEnd},
};

// Processor time of this process so far, user and system.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void Build(const fs::path& folder, const std::string& period, const Choice& choice, int employees) {
  payslip::db::Connection connection;
  connection.connectPath = folder.string();
  connection.Open();
  // A quiet UI: progress and messages are recorded, not printed.
  payslip::ui::ScriptedUi ui;
  payslip::ui::ScopedUi scopedUi(ui);
  payslip::data::TFormMsg progress;

  payslip::lines::LineBuildOptions options;
  options.userId = "ADMIN";
  options.cycles = payslip::payroll::CycleChoice::FromIndex(choice.radioIndex, "E");
  options.sortIndex = 8;  // a combined key: every employee

  const double cpuStart = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const payslip::lines::LineBuildOutcome outcome =
      payslip::lines::BuildPayslipLines(connection, options, true, period);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = CpuSeconds() - cpuStart;

  payslip::db::Query count(connection, "count");
  count.sql.Add("SELECT COUNT(*) AS N FROM PAYSLIP");
  count.EnableEncryption("KWELD7384");
  count.Open();
  std::printf(
      "line-build: %6d employees, %-20s %6d payslips, %7lld lines, %6.2f s (%.2f s processor), "
      "%6.0f employees per second, peak memory %.1f MB\n",
      employees, choice.name, outcome.employees,
      static_cast<long long>(count.FieldByName("N").AsInteger()), seconds, cpu,
      outcome.employees / seconds, PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {10'000, 50'000};
  const fs::path folder = fs::temp_directory_path() / "payslip_line_build_bench";
  bool ok = true;
  const std::string period = "202406";
  for (int employees : sizes) {
    fs::remove_all(folder);
    // The company is made in a process of its own: its memory is not the builds'.
    const bool made = InChild([&] {
      payslip::demo::DemoOptions demo;
      demo.path = folder.string();
      demo.employees = employees;
      demo.period = payslip::demo::Period{2024, 6};
      demo.overwrite = true;
      payslip::demo::CreateDemoDatabase(demo);
    });
    if (!made) {
      ok = false;
      break;
    }
    for (const Choice& choice : kChoices) {
      ok = InChild([&] { Build(folder, period, choice, employees); }) && ok;
    }
  }
  fs::remove_all(folder);
  return ok ? 0 : 1;
}
