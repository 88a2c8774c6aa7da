// payslip generate: the payslip dialog's Generate Payslip button, pressed as a
// person would.
#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "dialog_button.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_error.h"
#include "remote/form_update_remote_database.h"

namespace payslip::cli {
namespace {

constexpr const char* kHelp =
    "usage: payslip generate --db PATH --user ID --period YYYYMM [host options]\n"
    "                        [--set CONTROL=VALUE ...] [--folder DIR] [--yes|--no]\n"
    "\n"
    "Opens the payslip dialog, sets its controls in the order given and presses\n"
    "Generate Payslip: the payslip lines are built and every employee's payslip is\n"
    "written as a PDF of its own, named by the site's rule, protected with the\n"
    "employee's password where the site asks for it, stored as internet pay advice\n"
    "(TPAYSLIP) where the rule stores, then the export file and the archive.\n"
    "The PDFs go below the PDFPATH custom parameter (PAYSLIP/YYYYMM or PAYSLIP/YYMM),\n"
    "or into the temporary folder (TMPDIR) when it is not set.\n"
    "  --folder DIR   click \"...\" beside \"File Location :\" and pick DIR (after the\n"
    "                 --set values); the panel shows only for the CORVETTA profile\n"
    "The giro date is required: --set wwDBDateTimePicker1=2024-06-28.\n"
    "Exit status 0 when the run completed without an error box, 1 when an error box\n"
    "was shown (also when the run went on past a failed store, archive or export),\n"
    "2 for wrong usage.\n"
    "For the remote profiles (CUSTOMID1 EPAYSLIP or TORVALE_NETWORK, CUSTOMID\n"
    "TORVALE_NETWORK) each stored PDF is also uploaded to the remote pay advice\n"
    "database, and the lines the remote window logged are printed at the end.\n"
    "\n";

// The remote window shown at the end of a run: its log lines, as a person reads them.
void PrintRemoteLog(ui::Form& form) {
  // The reference cast throws std::bad_cast on any other form type. The driver is registered only
  // under "TForm_UpdateRemoteDatabase".
  const auto& window = dynamic_cast<remote::TForm_UpdateRemoteDatabase&>(form);
  // The first line is the memo's design text.
  for (std::size_t i = 1; i < window.Memo1.size(); ++i) std::puts(window.Memo1[i].c_str());
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args) {
  DialogButton command;
  command.button = "BitBtnGenerate";
  command.help = kHelp;
  command.valued = {"folder"};
  // This default prepare is replaced below when --folder is given, and the replacement registers
  // the same log printer.
  command.prepare = [](ModuleCallRunner& runner) {
    runner.Ui().drivers.Set("TForm_UpdateRemoteDatabase", PrintRemoteLog);
  };
  const std::optional<Options> options = ReadDialogButtonOptions(args, command);
  if (!options) return 0;
  if (const std::optional<std::string> folder = options->Value("folder")) {
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    // Either case then becomes the usage error "no such folder".
    std::error_code error;
    if (!std::filesystem::is_directory(*folder, error)) {
      throw UsageError("--folder " + *folder + ": no such folder");
    }
    // Queues the folder as the answer to the folder picker that the "..." button (btnOutput)
    // opens. The path is captured by value.
    command.prepare = [folder = *folder](ModuleCallRunner& runner) {
      runner.Ui().drivers.Set("TForm_UpdateRemoteDatabase", PrintRemoteLog);
      runner.Ui().folderAnswers.push_back(folder);
    };
    command.beforeClick = [](ui::Form& dialog) {
      // Without the panel, btnOutput cannot be pressed as a person would, and the queued folder
      // answer would go unused. UiError ends the run instead.
      if (!dialog.ControlByName("PanelLocation").Showing()) {
        throw ui::UiError(
            "--folder: the \"File Location :\" panel is hidden for this site's profile (it "
            "shows when ClientProfile2 is CORVETTA)");
      }
      dialog.ClickControl("btnOutput");
    };
  }
  // Both hooks run inside RunDialogButton: prepare before the call, beforeClick after the --set
  // values.
  return RunDialogButton(*options, command);
}

}  // namespace payslip::cli
