// payslip query-clause: the condition Query Selection puts into QueryClause.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "host/form_main.h"
#include "module_call.h"
#include "options.h"

namespace payslip::cli {
namespace {

// Prints the selection condition that picking a stored query puts into the context's QueryClause.
// The single positional CODE becomes the module call's query selection, so the host does the
// picking itself. The callback then prints the resulting clause, and the runner's status is the
// exit status.
constexpr const char* kHelp =
    "usage: payslip query-clause CODE --db PATH --user ID --period YYYYMM [host options]\n"
    "\n"
    "Picks the stored query CODE in the main window's Query Selection, as a person\n"
    "does, and prints the selection condition it puts into QueryClause, exactly, on\n"
    "one line. The condition is run once first; a query that does not make a sound\n"
    "condition shows an error box, prints nothing and exits with status 1. A code the\n"
    "lookup does not list exits with status 2.\n"
    "\n";

}  // namespace

int RunQueryClause(const std::vector<std::string>& args) {
  const std::optional<Options> read = ReadModuleOptions(args, kHelp, {}, {}, true);
  if (!read) return 0;
  const Options& options = *read;
  // Exactly one CODE is accepted; none or several is a usage error.
  if (options.Positional().size() != 1) throw UsageError("needs one query CODE");
  // The positional CODE fills querySelection, so a separate --query-selection would compete with
  // it and is refused.
  if (options.Has("query-selection")) {
    throw UsageError("CODE is the query selected; --query-selection does not apply");
  }
  ModuleCall call = ReadModuleCall(options);
  call.querySelection = options.Positional().front();
  ModuleCallRunner runner(std::move(call), ReadAnswerPolicy(options));
  return runner.Run([](host::TFormMain& main) {
    // The clause is printed as stored, on one line, and flushed at once so it comes before
    // anything the host writes later.
    std::printf("%s\n", main.context.queryClause.c_str());
    std::fflush(stdout);
  });
}

}  // namespace payslip::cli
