#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "module_call.h"
#include "options.h"

namespace payslip::cli {

// A command that opens the payslip dialog as the main window's Payslip button does,
// sets the --set controls in the order given and clicks one of its buttons.
struct DialogButton {
  // The dialog's button to click ("BitBtnGenerate", "BitBtn5", ...).
  std::string button;
  // Help printed for --help, before the module options.
  const char* help = "";
  // Options of the command besides the module's and --set.
  std::vector<std::string> valued;
  // Acts on the dialog after the --set values, before the click (may be empty).
  std::function<void(ui::Form& dialog)> beforeClick;
  // Acts on the runner before the call (drivers of further windows).
  std::function<void(ModuleCallRunner& runner)> prepare;
};

// The options of `args` for `command`; nullopt after printing the help for --help.
// A UsageError for unknown options and stray words.
std::optional<Options> ReadDialogButtonOptions(const std::vector<std::string>& args,
                                               const DialogButton& command);

// Runs `command` with `options`; answers the exit status of the call.
int RunDialogButton(const Options& options, const DialogButton& command);

}  // namespace payslip::cli
