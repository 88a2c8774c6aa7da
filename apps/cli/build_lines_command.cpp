// payslip build-lines: the payslip dialog's line build, driven as a person would.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "host/form_main.h"
#include "lines/line_build_outcome.h"
#include "module_call.h"
#include "options.h"
#include "platform/ui/ui_services.h"
#include "run/rpt_param_payslip.h"

namespace payslip::cli {
namespace {

constexpr const char* kHelp =
    "usage: payslip build-lines --db PATH --user ID --period YYYYMM [host options]\n"
    "                           [--set CONTROL=VALUE ...] [--yes|--no]\n"
    "\n"
    "Opens the payslip dialog as the main window's Payslip button does, sets its\n"
    "controls in the order given, and builds the user's payslip lines of the period\n"
    "(or of the From/To periods with --set wwCheckBoxMultiplePeriod=T). Examples:\n"
    "  --set RadioGroup1=4              pay period \"Mid && End Month\" (item index)\n"
    "  --set BonusBox=T                 add the bonus cycle\n"
    "  --set DBRadioGroupSort=0         range by employee number\n"
    "  --set wwDBLookupComboDlg1=E0001  first employee of the range\n"
    "  --set CheckBoxNETT=F             keep nett salaries <= 0\n"
    "Bound options are saved in the company setup tables, as in the window.\n"
    "'payslip lines' prints the lines built.\n"
    "\n"
    "Ctrl-C asks \"Terminate processing ?\"; with --yes the build stops after the\n"
    "employee in hand, keeps the lines of the employees done, says so and exits\n"
    "with status 1. A second build of the same user on the same database is refused\n"
    "while one runs (status 1); other users' builds go on.\n"
    "\n";

}  // namespace

int RunBuildLines(const std::vector<std::string>& args) {
  // Only --set is accepted beyond the module options. nullopt means the help was printed, so the
  // status is 0.
  const std::optional<Options> options = ReadModuleOptions(args, kHelp, {"set"});
  if (!options) return 0;
  const std::vector<std::pair<std::string, std::string>> settings = ControlSettings(*options);

  ModuleCallRunner runner(ReadModuleCall(*options), ReadAnswerPolicy(*options));
  // Set only when the build ran to its end or to a confirmed stop.
  std::optional<lines::LineBuildOutcome> outcome;
  // Runs when the module opens the payslip dialog. It applies each --set value as a person would,
  // then calls BuildLines inside ui::RunEvent and keeps its outcome for the checks after Run.
  runner.SetDriver("TRptParamPaySlip", [&](ui::Form& form) {
    auto& dialog = dynamic_cast<run::TRptParamPaySlip&>(form);
    for (const auto& [control, value] : settings) SetControlAsPerson(dialog, control, value);
    ui::RunEvent([&] { outcome = dialog.BuildLines(); });
  });
  // The runner's status is kept, but the outcome is checked before it.
  const int status = runner.Run([](host::TFormMain& main) { main.ClickControl("Updateitem"); });
  // No outcome means the driver never ran or BuildLines never returned. The command then fails
  // with 1 whatever status the runner gave.
  if (!outcome) return 1;
  // A confirmed stop still returns 1 although the finished employees' lines stay. For example,
  // employees == 1 prints "1 employee" and 3 prints "3 employees".
  if (outcome->stopped) {
    std::printf(
        "payslip line build stopped after %d employee%s; the lines of those employees are "
        "kept\n",
        outcome->employees, outcome->employees == 1 ? "" : "s");
    return 1;
  }
  // The success note is printed only for status 0. A non-zero runner status is returned without a
  // message.
  if (status == 0) std::puts("payslip lines built; 'payslip lines' prints them");
  return status;
}

}  // namespace payslip::cli
