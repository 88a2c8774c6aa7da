/*
 * Runs a dialog-button command. The options are --set plus the command's own valued options. A
 * ModuleCallRunner then opens the payslip dialog through the main window's "Updateitem" control.
 * prepare runs first, so it can register drivers for windows that open later. The dialog's driver
 * applies the --set values in the order given, calls beforeClick, and clicks the command's button
 * inside a UI event.
 */
#include "dialog_button.h"

#include <cstdio>

#include "host/form_main.h"
#include "platform/ui/ui_services.h"

namespace payslip::cli {

std::optional<Options> ReadDialogButtonOptions(const std::vector<std::string>& args,
                                               const DialogButton& command) {
  std::vector<std::string> valued = {"set"};
  valued.insert(valued.end(), command.valued.begin(), command.valued.end());
  return ReadModuleOptions(args, command.help, valued);
}

int RunDialogButton(const Options& options, const DialogButton& command) {
  const std::vector<std::pair<std::string, std::string>> settings = ControlSettings(options);
  ModuleCallRunner runner(ReadModuleCall(options), ReadAnswerPolicy(options));
  if (command.prepare) command.prepare(runner);
  runner.SetDriver("TRptParamPaySlip", [&](ui::Form& dialog) {
    for (const auto& [control, value] : settings) SetControlAsPerson(dialog, control, value);
    if (command.beforeClick) command.beforeClick(dialog);
    ui::RunEvent([&] { dialog.ClickControl(command.button); });
  });
  return runner.Run([](host::TFormMain& main) { main.ClickControl("Updateitem"); });
}

}  // namespace payslip::cli
