// payslip: the command-line host of the payslip module.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "commands.h"
#include "options.h"

namespace {

// The name typed after "payslip", the synopsis used by the usage list and by usage errors, and the
// entry function.
struct Command {
  const char* name;
  const char* synopsis;
  int (*run)(const std::vector<std::string>&);
};

// The table's order is the order of the usage list. Dispatch runs the first entry whose name
// matches.
constexpr Command kCommands[] = {
    {"init-db", "init-db PATH [--remote] [--force]  create an empty payroll database",
     payslip::cli::RunInitDb},
    {"demo-db",
     "demo-db PATH [--employees N] [--period YYYYMM] [--seed S] [--force]\n"
     "                               a realistic Singapore payroll database",
     payslip::cli::RunDemoDb},
    {"render-sample",
     "render-sample --out FILE.pdf [--pages N] [--text-dump FILE] [--split-dir DIR]\n"
     "                               [--user-password PW]   a payslip-shaped sample PDF",
     payslip::cli::RunRenderSample},
    {"info",
     "info --db PATH --user ID --period YYYYMM [host options] [--yes|--no]\n"
     "                               the call context as the main window holds it",
     payslip::cli::RunInfo},
    {"build-lines",
     "build-lines --db PATH --user ID --period YYYYMM [host options] [--set CONTROL=VALUE ...]\n"
     "                               build the payslip lines as the payslip dialog does",
     payslip::cli::RunBuildLines},
    {"preview",
     "preview --db PATH --user ID --period YYYYMM [host options] [--set CONTROL=VALUE ...]\n"
     "                               [--out FILE.pdf] [--text-dump FILE] [--listing-dump FILE]\n"
     "                               [--print [PRINTER]] [--yes|--no]\n"
     "                               the dialog's Preview: lines, checksum, bank split, payslips",
     payslip::cli::RunPreview},
    {"generate",
     "generate --db PATH --user ID --period YYYYMM [host options] [--set CONTROL=VALUE ...]\n"
     "                               [--folder DIR] [--yes|--no]\n"
     "                               the dialog's Generate Payslip: one PDF per employee",
     payslip::cli::RunGenerate},
    {"view-advice",
     "view-advice --db PATH --user ID --period YYYYMM [host options] [--set ...]\n"
     "                               the dialog's View Payslip Info",
     payslip::cli::RunViewAdvice},
    {"clear-advice",
     "clear-advice --db PATH --user ID --period YYYYMM [host options] [--set ...] [--yes|--no]\n"
     "                               the dialog's Clear PaySlip",
     payslip::cli::RunClearAdvice},
    {"lines",
     "lines --db PATH --user ID --period YYYYMM [--employee EMP_NO]\n"
     "                               print the payslip lines of a user and period",
     payslip::cli::RunLines},
    {"query-clause",
     "query-clause CODE --db PATH --user ID --period YYYYMM [host options]\n"
     "                               the condition Query Selection builds, on one line",
     payslip::cli::RunQueryClause},
    {"query",
     "query list|show|new|save|save-as|delete|test|preview ... --db PATH --user ID\n"
     "                               --period YYYYMM   the query editor, one gesture per command",
     payslip::cli::RunQuery},
    {"purge-remote",
     "purge-remote --db PATH --user ID --period YYYYMM [host options] [--yes|--no]\n"
     "                               purge the remote pay advice database (F10)",
     payslip::cli::RunPurgeRemote},
};

// Prints each synopsis after "payslip". Multi-line synopses carry their own indentation in the
// text.
void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: payslip COMMAND [options]\n\ncommands:\n");
  for (const Command& command : kCommands) std::fprintf(out, "  payslip %s\n", command.synopsis);
  std::fprintf(out,
               "\nPATH is a data-dictionary file ending in .add, a folder of free tables\n"
               "(the tables then live in FOLDER/payroll.db), or a PostgreSQL database:\n"
               "postgresql://[USER@]HOST[:PORT]/DBNAME[?...] (docs/postgresql.md).\n"
               "\nhost options of the module's commands (as the host passes them):\n"
               "  --mid-month  --query-code CODE  --query-clause TEXT  --access-clause TEXT\n"
               "  --extra-clause TEXT  --hide-ot  --company-id ID  --host-client-code CODE\n"
               "  --company-code CODE  --company-name NAME  --query-selection CODE\n"
               "'payslip COMMAND --help' describes one command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is dropped, so args[0] is the command name.
  std::vector<std::string> args(argv + 1, argv + argc);
  // No arguments is an error: usage goes to stderr with status 2. An explicit help request prints
  // usage to stdout with status 0.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  for (const Command& command : kCommands) {
    if (args[0] != command.name) continue;
    try {
      // The command sees only the words after its name.
      return command.run({args.begin() + 1, args.end()});
    } catch (const payslip::cli::UsageError& error) {
      std::fprintf(stderr, "payslip %s: %s\n", command.name, error.what());
      std::fprintf(stderr, "usage: payslip %s\n", command.synopsis);
      return 2;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "error: %s\n", error.what());
      return 1;
    }
  }
  // Reached only when no entry's name matched.
  std::fprintf(stderr, "payslip: unknown command '%s'\n\n", args[0].c_str());
  PrintUsage(stderr);
  return 2;
}
