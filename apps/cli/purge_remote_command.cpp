// payslip purge-remote: the payslip dialog's F10, the purge of the remote pay advice
// database, for a purge profile.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "host/form_main.h"
#include "module_call.h"
#include "options.h"
#include "remote/form_update_remote_database.h"
#include "remote/remote_database.h"

namespace payslip::cli {
namespace {

// Runs the payslip dialog's remote purge as a command line call. Options are read first, then a
// ModuleCallRunner opens the host. Inside the runner's callback the main window's context is
// checked for the purge profile, and only then is the purge run on the window's connection, which
// collects its log lines. Once the run is over, a missing profile gives exit status 2; otherwise
// any log lines are printed and the runner's own status is returned.
constexpr const char* kHelp =
    "usage: payslip purge-remote --db PATH --user ID --period YYYYMM [host options] [--yes|--no]\n"
    "\n"
    "Purges the remote pay advice database as F10 in the payslip dialog does, for the\n"
    "client profile TORVALE_NETWORK (CUSTOMID1 or CUSTOMID): asks \"Delete Resigned\n"
    "staff?\" and \"Purge data?\"; then removes the remote pay advice older than 18\n"
    "months before the period, and the remote employees (with their login and local\n"
    "password record) without any since. Prints the log lines. The remote database is\n"
    "the custom parameter REMOTESERVER/DBPATH, else REMOTE_DIR of ORVIK.ini + company id.\n"
    "Without the profile: exit status 2.\n"
    "\n";

}  // namespace

int RunPurgeRemote(const std::vector<std::string>& args) {
  const std::optional<Options> options = ReadModuleOptions(args, kHelp);
  // An empty options result ends the command with status 0 and opens nothing.
  if (!options) return 0;
  ModuleCallRunner runner(ReadModuleCall(*options), ReadAnswerPolicy(*options));
  // Starts true so that a run whose callback is never reached is not reported as a missing
  // profile; the runner's status is returned instead.
  bool offered = true;
  std::optional<std::vector<std::string>> log;
  const int status = runner.Run([&](host::TFormMain& main) {
    offered = remote::IsPurgeProfile(main.context);
    // The log is only filled when the profile is present, so a refused purge prints no log lines.
    if (offered) log = remote::PurgeResignedStaff(main.Connection(), main.context);
  });
  // Checked after Run returns, so the host has finished. Status 2 then replaces whatever status
  // the runner gave.
  if (!offered) {
    std::fputs("error: the remote purge needs the client profile TORVALE_NETWORK\n", stderr);
    return 2;
  }
  if (log) {
    for (const std::string& line : *log) std::puts(line.c_str());
  }
  return status;
}

}  // namespace payslip::cli
