// Times the line build of one period of a demo company on a PostgreSQL server and on
// the embedded engine, and the upload of pay advice to a server remote database.
// Goal: the server build within 3 times the embedded one.
//
//   PAYSLIP_TEST_PG=postgresql:///postgres?host=/tmp/pg pg_line_build_bench [EMPLOYEES] [UPLOADS]
//   (defaults 10000 and 1000; scripts/pg-test-server.sh run ... starts a server)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/progress_window.h"
#include "demo/demo_database.h"
#include "host/call_context.h"
#include "lines/line_build.h"
#include "payroll/payroll_tables.h"
#include "platform/db/connection.h"
#include "platform/db/pg_schema.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"
#include "platform/db/server_path.h"
#include "platform/ui/scripted_ui.h"
#include "remote/form_update_remote_database.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Wall seconds on steady_clock, which changes to the system clock cannot move.
double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A fresh schema of the server, as a connect path.
std::string FreshSchema(const std::string& server, const std::string& name) {
  // The schema is dropped with CASCADE, so tables from an earlier run go with it. The connect path
  // returned carries the schema as its search path, so whatever is created through it lands there.
  payslip::db::PgSession session(server);
  session.Execute("DROP SCHEMA IF EXISTS " + payslip::db::PgName(name) + " CASCADE");
  session.Execute("CREATE SCHEMA " + payslip::db::PgName(name));
  return payslip::db::WithSearchPath(server, name);
}

// The demo company of `employees` employees for 202406 at `path`.
void MakeDemo(const std::string& path, int employees) {
  // The period is fixed at 2024-06 to match the "202406" that BuildLines and Upload pass on.
  payslip::demo::DemoOptions demo;
  demo.path = path;
  demo.employees = employees;
  demo.period = payslip::demo::Period{2024, 6};
  demo.overwrite = true;
  payslip::demo::CreateDemoDatabase(demo);
}

// The demo company is made first and is not timed: the clock starts only around BuildPayslipLines.
// Both engines get the same options (ADMIN, Mid and End Month, sort index 8), so their ratio
// compares the engines alone.
double BuildLines(const std::string& path, const std::string& engine, int employees) {
  MakeDemo(path, employees);

  payslip::db::Connection connection;
  connection.connectPath = path;
  connection.Open();
  payslip::data::TFormMsg progress;
  payslip::lines::LineBuildOptions options;
  options.userId = "ADMIN";
  options.cycles = payslip::payroll::CycleChoice::FromIndex(payslip::payroll::kCycleMidAndEnd, "E");
  options.sortIndex = 8;
  const auto start = Clock::now();
  const payslip::lines::LineBuildOutcome outcome =
      payslip::lines::BuildPayslipLines(connection, options, true, "202406");
  const double seconds = Since(start);
  // For example, 10,000 payslips in 5 s prints 2000 employees per second.
  std::printf("line-build %-10s %6d employees, %6d payslips, %7.2f s, %6.0f employees per second\n",
              engine.c_str(), employees, outcome.employees, seconds, outcome.employees / seconds);
  return seconds;
}

void Upload(const std::string& server, const fs::path& folder, int uploads) {
  // The payroll side is an embedded database under the folder holding `uploads` employees. The
  // remote side is a fresh server schema.
  const std::string payrollPath = (folder / "upload.add").string();
  MakeDemo(payrollPath, uploads);
  const std::string remotePath = FreshSchema(server, "bench_remote");
  // The remote schema receives the advice tables. The ini file written next to it names that
  // schema under REMOTE_DIR, in the folder that context.hostFolder also points to, with its
  // trailing slash.
  payslip::db::CreateDatabase(remotePath, payslip::payroll::RemoteAdviceTables(), "", true);
  std::ofstream(folder / "ORVIK.ini") << "[PATH]\nREMOTE_DIR=" << remotePath << "\n";
  const std::string pdf = (folder / "advice.pdf").string();
  // A 40,000-byte file of 'x' is the PDF sent for every employee, so each upload carries the same
  // size.
  std::ofstream(pdf) << std::string(40'000, 'x');

  payslip::db::Connection payroll;
  payroll.connectPath = payrollPath;
  payroll.Open();
  payslip::host::CallContext context;
  context.userId = "ADMIN";
  context.period = "202406";
  context.hostFolder = folder.string() + "/";
  payslip::remote::TForm_UpdateRemoteDatabase window(payroll, context);
  payslip::db::Query employees(payroll, "Employees");
  employees.sql.Add("SELECT * FROM EMPLOYEE");
  employees.EnableEncryption("KWELD7384");
  employees.Open();
  int done = 0;
  const auto start = Clock::now();
  for (employees.First(); !employees.Eof(); employees.Next()) {
    // Only uploads for which Upload answers true are counted, so `done` can fall short of
    // `uploads`. The rate uses `done`.
    done += window.Upload(employees, "202406", pdf, "E") ? 1 : 0;
  }
  const double seconds = Since(start);
  std::printf(
      "upload     postgresql %6d employees, %6d stored,   %7.2f s, %6.0f uploads per second\n",
      uploads, done, seconds, done / seconds);
}

}  // namespace

int main(int argc, char** argv) {
  // A missing or empty variable ends the run with status 2 before any folder is touched.
  const char* server = std::getenv("PAYSLIP_TEST_PG");
  if (server == nullptr || *server == '\0') {
    std::fputs("PAYSLIP_TEST_PG names no PostgreSQL server\n", stderr);
    return 2;
  }
  const int employees = argc > 1 ? std::stoi(argv[1]) : 10'000;
  const int uploads = argc > 2 ? std::stoi(argv[2]) : 1'000;
  const fs::path folder = fs::temp_directory_path() / "payslip_pg_bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The scripted UI stays in force for the whole run, covering both builds and the upload.
  payslip::ui::ScriptedUi ui;
  payslip::ui::ScopedUi scopedUi(ui);
  try {
    // The embedded build runs first, then the server build with the same employee count. For
    // example, 6 s on the server against 2.5 s embedded prints 2.40, within the goal of 3.
    const double embedded = BuildLines((folder / "lines").string(), "sqlite", employees);
    const double onServer = BuildLines(FreshSchema(server, "bench_lines"), "postgresql", employees);
    std::printf("postgresql / sqlite: %.2f (goal: at most 3)\n", onServer / embedded);
    // The upload uses its own count, 1,000 by default, independent of the build's size.
    Upload(server, folder, uploads);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
  fs::remove_all(folder);
  return 0;
}
