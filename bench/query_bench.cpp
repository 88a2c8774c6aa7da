// Times the main window's Query Selection (the stored query's condition built and
// run once) on a large demo company, and a line build with the query in force
// against the same build with the condition given directly. Each step runs in a
// process of its own.
//
//   query_bench [EMPLOYEES]      (default: 50000)

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "child_process.h"
#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "host/form_main.h"
#include "lines/line_build.h"
#include "platform/db/connection.h"
#include "platform/ui/call_scope.h"
#include "platform/ui/scripted_ui.h"
#include "platform/ui/ui_services.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPeriod = "202406";

// Processor time of this process so far, user and system: steadier than the clock
// on a machine others share.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A main window of ADMIN for the period, on `connection`.
struct Call {
  explicit Call(payslip::db::Connection& connection) : main(connection) {
    main.context.userId = "ADMIN";
    main.context.period = kPeriod;
    main.context.queryCode = "ALL";
    main.context.queryClause = " ";
  }
  payslip::ui::CallScope scope;
  payslip::ui::ScriptedUi ui;
  payslip::ui::ScopedUi scopedUi{ui};
  payslip::data::TFormMsg progress;
  payslip::host::TFormMain main;
};

// Query Selection of `code`; answers the seconds it took.
double Select(Call& call, const std::string& code) {
  call.ui.drivers.Set("TwwLookupDialog", [&](payslip::ui::Form& form) {
    form.SetControl("SearchEdit", code);
    form.ClickControl("OKBtn");
  });
  const auto start = std::chrono::steady_clock::now();
  payslip::ui::RunEvent([&] { call.main.ClickControl("Query"); });
  const double seconds = Since(start);
  if (call.main.context.queryCode != code) throw std::runtime_error("query " + code + " not taken");
  return seconds;
}

int Build(payslip::db::Connection& connection, const std::string& clause) {
  payslip::lines::LineBuildOptions options;
  options.userId = "ADMIN";
  options.cycles = payslip::payroll::CycleChoice::FromIndex(-1, "E");
  options.sortIndex = 8;
  options.queryClause = clause;
  return payslip::lines::BuildPayslipLines(connection, options, true, kPeriod).employees;
}

void Open(payslip::db::Connection& connection, const fs::path& folder) {
  connection.connectPath = folder.string();
  connection.Open();
}

}  // namespace

int main(int argc, char** argv) {
  const int employees = argc > 1 ? std::stoi(argv[1]) : 50'000;
  const fs::path folder = fs::temp_directory_path() / "payslip_query_bench";
  fs::remove_all(folder);
  bool ok = InChild([&] {
    payslip::demo::DemoOptions demo;
    demo.path = folder.string();
    demo.employees = employees;
    demo.period = payslip::demo::Period{2024, 6};
    demo.overwrite = true;
    payslip::demo::CreateDemoDatabase(demo);
  });
  for (const char* code : {"HIGHSAL", "ENGFEM"}) {
    if (!ok) break;
    ok = InChild([&] {
      payslip::db::Connection connection;
      Open(connection, folder);
      Call call(connection);
      const double seconds = Select(call, code);
      std::printf("query-selection: %6d employees, %-8s %8.2f ms  %s\n", employees, code,
                  seconds * 1000, call.main.context.queryClause.c_str());
    });
  }
  // The same build, once with the stored query picked and once with its clause typed.
  // Twice each, alternating, so neither gains from the other's warmed caches.
  for (const bool selected : {false, true, false, true}) {
    if (!ok) break;
    ok = InChild([&] {
      payslip::db::Connection connection;
      Open(connection, folder);
      Call call(connection);
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = CpuSeconds();
      if (selected) Select(call, "HIGHSAL");
      const std::string clause =
          selected ? call.main.context.queryClause : " and ( EMPSERV.NEW_SALARY > 5000 )";
      const int built = Build(connection, clause);
      std::printf("build with %-16s %6d payslips, %7.2f s (%.2f s processor)\n",
                  selected ? "query selected:" : "clause given:", built, Since(start),
                  CpuSeconds() - cpuStart);
    });
  }
  fs::remove_all(folder);
  return ok ? 0 : 1;
}
