// payslip view-advice and clear-advice: the payslip dialog's "View Payslip Info"
// and "Clear PaySlip" buttons, pressed as a person would.
#include <cstdio>

#include "commands.h"
#include "dialog_button.h"
#include "host/lookup_dialog.h"
#include "platform/db/data_set.h"
#include "platform/db/field.h"
#include "platform/ui/headless_ui.h"

namespace payslip::cli {
namespace {

constexpr const char* kViewHelp =
    "usage: payslip view-advice --db PATH --user ID --period YYYYMM [host options]\n"
    "                           [--set CONTROL=VALUE ...]\n"
    "\n"
    "Opens the payslip dialog and presses \"View Payslip Info\": the internet pay\n"
    "advice stored for the period for the user's employees, one line per stored row:\n"
    "the list window's caption, then EMP_NO<TAB>EMP_NAME<TAB>CYCLE in name order.\n"
    "For a remote profile the list is of the remote pay advice database, captioned\n"
    "\"Records : \" + the number of rows.\n"
    "\n";

constexpr const char* kClearHelp =
    "usage: payslip clear-advice --db PATH --user ID --period YYYYMM [host options]\n"
    "                            [--set CONTROL=VALUE ...] [--yes|--no]\n"
    "\n"
    "Opens the payslip dialog and presses \"Clear PaySlip\": after the question\n"
    "\"Delete Pay slip?\" (--yes answers Yes; the default is No) the internet pay\n"
    "advice of the period and the dialog's pay period (RadioGroup1) is deleted for the\n"
    "user's employees, and the number of rows deleted is shown.\n"
    "For a remote profile the remote copy is cleared instead, after the question a\n"
    "second time; the local rows stay.\n"
    "\n";

// Prints the lookup window as a person reads it.
void PrintLookup(ui::Form& form) {
  // The reference cast throws std::bad_cast on any other form type. RunViewAdvice registers this
  // driver only under "TwwLookupDialog".
  auto& lookup = dynamic_cast<host::TwwLookupDialog&>(form);
  std::printf("%s\n", lookup.caption.c_str());
  db::DataSet& rows = *lookup.Grid1.dataSet;
  // Walks the grid's data set from its first row, so rows print in the data set's own order. Each
  // row becomes one line whose fields follow the grid's column order.
  for (rows.First(); !rows.Eof(); rows.Next()) {
    std::string line;
    for (const ui::GridColumn& column : lookup.Grid1.columns) {
      if (!line.empty()) line += '\t';
      line += rows.FieldByName(column.fieldName).AsText();
    }
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

int RunViewAdvice(const std::vector<std::string>& args) {
  DialogButton command;
  // "BitBtn5" is the button the help calls "View Payslip Info". Its result appears in a lookup
  // window, so prepare registers PrintLookup as that window's driver before the call runs.
  command.button = "BitBtn5";
  command.help = kViewHelp;
  command.prepare = [](ModuleCallRunner& runner) {
    runner.Ui().drivers.Set("TwwLookupDialog", PrintLookup);
  };
  const std::optional<Options> options = ReadDialogButtonOptions(args, command);
  // nullopt means --help was printed, which gives exit status 0. Otherwise the status is the
  // dialog run's.
  return options ? RunDialogButton(*options, command) : 0;
}

int RunClearAdvice(const std::vector<std::string>& args) {
  DialogButton command;
  // "BitBtn4" is the button the help calls "Clear PaySlip". It needs no extra driver; its "Delete
  // Pay slip?" question is answered by the answer policy RunDialogButton reads from --yes/--no.
  command.button = "BitBtn4";
  command.help = kClearHelp;
  const std::optional<Options> options = ReadDialogButtonOptions(args, command);
  return options ? RunDialogButton(*options, command) : 0;
}

}  // namespace payslip::cli
