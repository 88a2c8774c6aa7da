#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "options.h"
#include "platform/ui/headless_ui.h"

namespace payslip::host {
class TFormMain;
}

namespace payslip::cli {

// Options every command of the module takes: the entry point's arguments and the
// answer to questions.
std::vector<std::string> ModuleValuedOptions();
std::vector<std::string> ModuleFlagOptions();
// Help lines describing those options.
extern const char* const kModuleOptionsHelp;

// The options of a module command: the module's own, and `valued` and `flags`
// besides. With --help, prints `help` and the module's options and answers nullopt.
// A positional argument is a UsageError unless the command `takesArguments`.
std::optional<Options> ReadModuleOptions(const std::vector<std::string>& args, const char* help,
                                         const std::vector<std::string>& valued = {},
                                         const std::vector<std::string>& flags = {},
                                         bool takesArguments = false);

// The host's arguments of DLLFmPayForm, as a desktop host passes them: an option
// not given is a null pointer.
struct ModuleCall {
  std::optional<std::string> queryClause;
  std::optional<std::string> accessClause;
  std::optional<std::string> queryCode;
  std::optional<std::string> hideOvertime;
  std::optional<std::string> extraClause;
  std::optional<std::string> userId;
  std::optional<std::string> companyId;
  std::optional<std::string> hostClientCode;
  std::optional<std::string> companyCode;
  int period = 0;
  int cycleFlag = 0;
  std::optional<std::string> companyName;
  std::optional<std::string> databasePath;
  // --query-selection: the stored query picked in the main window's Query
  // Selection after start-up, before the command's action.
  std::optional<std::string> querySelection;
};

// Calls DLLFmPayForm with `call` as the host's arguments (an option not given is a null
// pointer) and `hostWindow` as the host's window handle, in the UiServices installed.
void CallModule(const ModuleCall& call, void* hostWindow);

// The --period option: a pay period YYYYMM (six digits, month 01 to 12). A UsageError
// when it is missing or is not one.
int ReadPeriod(const Options& options);

// The call the options describe. A UsageError names a missing --db, --user or
// --period, a period that is not YYYYMM, or --yes together with --no.
ModuleCall ReadModuleCall(const Options& options);
ui::AnswerPolicy ReadAnswerPolicy(const Options& options);

// Sets the control `name` of `form` from `value` as a person would: when the
// control sits on a page of a page control that is not the active one, its tab is
// clicked first (outer pages before inner ones). A UiError names a control that is
// missing, hidden or disabled, or a value it cannot take.
void SetControlAsPerson(ui::Form& form, const std::string& name, const std::string& value);

// The --set values in the order given, each "CONTROL=VALUE" split at its first '='.
// Throws UsageError for a value without a control name or without '='.
std::vector<std::pair<std::string, std::string>> ControlSettings(const Options& options);

// One call of the module through DLLFmPayForm with a headless UI: while a form is
// shown modally, its driver acts on it as a person would, then the form closes.
class ModuleCallRunner {
 public:
  ModuleCallRunner(ModuleCall call, ui::AnswerPolicy policy);

  // `driver` acts on every modal showing of the form called `formName`. Driving a
  // form wrongly (an unknown control, a value it cannot take) stops the driver and
  // ends the run as a usage error.
  void SetDriver(const std::string& formName, std::function<void(ui::Form&)> driver);

  // The headless UI of the call (scripted input box answers).
  ui::HeadlessUi& Ui() { return ui_; }

  // Calls the module; `mainWindow` acts on the main window while it is shown,
  // after the Query Selection of --query-selection (not at all when that showed
  // an error box). A code the lookup does not list is a UsageError naming it.
  // Answers the exit status: 0 when the main window was shown and no error box
  // came up, 1 otherwise (the module's "DBPATH : " message, an error box). Throws
  // UsageError when a driver drove a form wrongly.
  int Run(std::function<void(host::TFormMain&)> mainWindow);

 private:
  // Picks `code` in Query Selection; false when an error box ended it.
  bool SelectQuery(host::TFormMain& main, const std::string& code);

  ModuleCall call_;
  ui::HeadlessUi ui_;
  std::optional<std::string> drivenWrongly_;
  bool mainWindowShown_ = false;
};

}  // namespace payslip::cli
