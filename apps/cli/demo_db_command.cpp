// payslip demo-db: writes a realistic Singapore payroll database.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "commands.h"
#include "demo/demo_database.h"
#include "options.h"
#include "platform/db/server_path.h"
namespace payslip::cli {

namespace {

constexpr const char* kHelp =
    "usage: payslip demo-db PATH [--employees N] [--period YYYYMM] [--seed S] [--force]\n"
    "\n"
    "Creates a payroll database of a Singapore company at PATH (a data-dictionary\n"
    "file ending in .add, a folder whose tables live in FOLDER/payroll.db, or a\n"
    "PostgreSQL connect path postgresql://... (see docs/postgresql.md)):\n"
    "company setup, employees of every pay type with their accounts and leave,\n"
    "and the pay runs of each month of the period's year up to the period.\n"
    "The same options always give the same database.\n"
    "\n"
    "  --employees N     number of employees, 1 to 100000 (default 200)\n"
    "  --period YYYYMM   the payslip period (default 202406)\n"
    "  --seed S          seed of the generated data, a whole number >= 0 (default 1)\n"
    "  --force           replace an existing database at PATH (on a server: its\n"
    "                    payroll tables; other tables are never replaced)\n"
    "\n"
    "Users: ADMIN sees every employee, CLERK the non-management staff outside\n"
    "Finance and Human Resources.\n";

// Turns the parsed options into DemoOptions. It throws UsageError (exit 2 from main) for a missing
// or extra PATH, an out-of-range count, a bad period or a negative seed. Options not given keep
// the DemoOptions defaults.
demo::DemoOptions ReadOptions(const Options& options) {
  if (options.Positional().size() != 1) {
    throw UsageError(options.Positional().empty() ? "PATH is missing"
                                                  : "only one PATH may be given");
  }
  demo::DemoOptions demoOptions;
  demoOptions.path = options.Positional().front();
  demoOptions.overwrite = options.Has("force");
  if (auto employees = options.Number("employees")) {
    // Checked against kMaxDemoEmployees before the cast to int, so the cast never sees a value
    // outside that range.
    if (*employees < 1 || *employees > demo::kMaxDemoEmployees) {
      throw UsageError("option --employees must be from 1 to 100000, not " +
                       std::to_string(*employees));
    }
    demoOptions.employees = static_cast<int>(*employees);
  }
  if (auto period = options.Value("period")) {
    auto parsed = demo::Period::Parse(*period);
    // Parse must succeed and the year must be from 2000 to 2099. For example, "202406" passes,
    // while "199912" is refused for its year.
    if (!parsed || parsed->year < 2000 || parsed->year > 2099) {
      throw UsageError("option --period needs a month YYYYMM of the years 2000 to 2099, not '" +
                       *period + "'");
    }
    demoOptions.period = *parsed;
  }
  if (auto seed = options.Number("seed")) {
    // Checked before the cast to std::uint64_t, which would otherwise turn a negative seed into a
    // huge positive one.
    if (*seed < 0) throw UsageError("option --seed must not be negative");
    demoOptions.seed = static_cast<std::uint64_t>(*seed);
  }
  return demoOptions;
}

}  // namespace

int RunDemoDb(const std::vector<std::string>& args) {
  // "employees", "period" and "seed" take values; "force" and "help" are flags.
  const Options options(args, {"employees", "period", "seed"}, {"force", "help"});
  if (options.Has("help")) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  // Called outside the try, so a UsageError reaches main and gives status 2 with the synopsis.
  // Only failures while creating the database are caught below, giving status 1.
  const demo::DemoOptions demoOptions = ReadOptions(options);
  try {
    const demo::DemoSummary summary = demo::CreateDemoDatabase(demoOptions);
    // Server connect paths are printed through ShownServerPath; local paths are printed as given.
    std::printf("demo payroll database written to %s\n%s",
                (db::IsServerPath(demoOptions.path) ? db::ShownServerPath(demoOptions.path)
                                                    : demoOptions.path)
                    .c_str(),
                demo::DescribeDemo(summary).c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
}

}  // namespace payslip::cli
