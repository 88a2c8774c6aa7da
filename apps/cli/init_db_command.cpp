/*
 * Implements `payslip init-db`. It requires exactly one PATH and uses --remote to choose between
 * the remote pay advice tables and the payroll tables. db::CreateDatabase creates them at PATH
 * with the table password, replacing existing ones only with --force. It then prints the path (in
 * its shown form for server paths) and the table count.
 */
#include <cstdio>
#include <string>

#include "commands.h"
#include "options.h"
#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/server_path.h"

namespace payslip::cli {
namespace {

constexpr const char* kHelp =
    "usage: payslip init-db PATH [--remote] [--force]\n"
    "\n"
    "Creates an empty payroll database holding every table the payslip module\n"
    "reads or writes.\n"
    "\n"
    "  PATH      a data-dictionary file ending in .add, or a folder for free tables\n"
    "            (the tables then live in PATH/payroll.db; encrypted tables there need\n"
    "            the table password), or a PostgreSQL connect path postgresql://...\n"
    "            (the tables go into the session's schema; see docs/postgresql.md)\n"
    "  --remote  create the remote pay advice database instead\n"
    "  --force   replace an existing payroll database at PATH (on a server: its\n"
    "            payroll tables; other tables are never replaced)\n";

}  // namespace

int RunInitDb(const std::vector<std::string>& args) {
  Options options(args, {}, {"help", "force", "remote"});
  if (options.Has("help")) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  // Zero or several paths throw UsageError, which main turns into exit status 2.
  if (options.Positional().size() != 1) throw UsageError("give exactly one PATH");
  const std::string& path = options.Positional()[0];
  const auto& tables =
      options.Has("remote") ? payroll::RemoteAdviceTables() : payroll::PayrollTables();
  // Any exception from CreateDatabase propagates to main, which prints it and exits with 1.
  db::CreateDatabase(path, tables, std::string(payroll::kTablePassword), options.Has("force"));
  std::printf("created %s with %zu tables\n",
              (db::IsServerPath(path) ? db::ShownServerPath(path) : path).c_str(), tables.size());
  return 0;
}

}  // namespace payslip::cli
