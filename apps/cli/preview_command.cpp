// payslip preview: the payslip dialog's Preview button, pressed as a person would.
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "host/form_main.h"
#include "module_call.h"
#include "options.h"
#include "platform/ui/ui_services.h"
#include "preview_outputs.h"

namespace payslip::cli {
namespace {

// ReadModuleOptions prints this text and then kModuleOptionsHelp on --help.
constexpr const char* kHelp =
    "usage: payslip preview --db PATH --user ID --period YYYYMM [host options]\n"
    "                       [--set CONTROL=VALUE ...] [--out FILE.pdf] [--text-dump FILE]\n"
    "                       [--listing-dump FILE] [--print [PRINTER]] [--yes|--no]\n"
    "\n"
    "Opens the payslip dialog as the main window's Payslip button does, sets its\n"
    "controls in the order given (a control on another page of the dialog: its tab\n"
    "is clicked first) and presses Preview: the payslip lines are built, checked\n"
    "against the nett wages (differences are listed on the error checking listing),\n"
    "the bank split is made when \"Print Bank Detail?\" is ticked, and the payslips\n"
    "are shown. Without a window the preview writes page images into a new folder\n"
    "under the temporary folder and names it on standard error.\n"
    "  --out FILE.pdf        save the payslips as one PDF (\"save as PDF\" in the preview)\n"
    "  --print [PRINTER]     print them on a CUPS printer (the default one without a name)\n"
    "  --text-dump FILE      the payslips as text, one line per printed text:\n"
    "                        page, band, component, x, y (mm), text\n"
    "  --listing-dump FILE   the error checking listing as text; written only when the\n"
    "                        listing prints\n"
    "Examples of --set: RadioGroup1=4 (\"Mid && End Month\"), DBRadioGroupSort=0,\n"
    "  wwDBDateTimePicker1=2024-06-28 (giro date), CheckBoxBank=T, BonusBox=T,\n"
    "  wdbdtmpckrTermDataC1=2024-06-01 (casual payment dates, on their own page).\n"
    "Exit status 0 when the payslips were shown (differences and messages keep 0),\n"
    "1 when an error box ended the run (nothing is written then), 2 for wrong usage.\n"
    "\n";

// "--print" takes an optional printer name: the word after it unless that is an
// option. It becomes "--print" and "--printer NAME" for the option reader.
std::vector<std::string> WithPrinterOption(const std::vector<std::string>& args) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --printer is produced only here, so a user writing it is reported as an unknown option.
    if (args[i] == "--printer" || args[i].rfind("--printer=", 0) == 0) {
      throw UsageError("unknown option " + args[i]);
    }
    // "--print=HP" becomes "--print" and "--printer=HP"; "--print=" gives an empty name, which
    // later means the default printer.
    if (args[i].rfind("--print=", 0) == 0) {
      result.push_back("--print");
      result.push_back("--printer=" + args[i].substr(8));
      continue;
    }
    result.push_back(args[i]);
    // Example: "--print HP --out a.pdf" becomes "--print --printer=HP --out a.pdf", while "--print
    // --yes" is left as it is.
    if (args[i] == "--print" && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      result.push_back("--printer=" + args[++i]);
    }
  }
  return result;
}

}  // namespace

int RunPreview(const std::vector<std::string>& args) {
  // --printer is declared as valued and --print as a flag, matching exactly what WithPrinterOption
  // produces.
  const std::optional<Options> read =
      ReadModuleOptions(WithPrinterOption(args), kHelp,
                        {"set", "out", "text-dump", "listing-dump", "printer"}, {"print"});
  if (!read) return 0;
  const Options& options = *read;
  if (options.Has("out") && options.Has("print")) {
    throw UsageError("options --out and --print exclude each other");
  }
  // The settings and the module call are read before any output check, so usage errors come ahead
  // of file or printer problems.
  const std::vector<std::pair<std::string, std::string>> settings = ControlSettings(options);
  PreviewOutputs outputs;
  outputs.pdf = options.Value("out");
  // With --print alone the printer name is empty, which stands for the default printer.
  if (options.Has("print")) outputs.printer = options.Value("printer").value_or("");
  outputs.textDump = options.Value("text-dump");
  outputs.listingDump = options.Value("listing-dump");
  ModuleCallRunner runner(ReadModuleCall(options), ReadAnswerPolicy(options));
  try {
    // Output problems are not usage errors: the message is printed and the status is 1.
    CheckPreviewOutputs(outputs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }

  // The device factory stays installed for the whole Run and is removed when preview goes out of
  // scope at return.
  ScopedPreviewOutputs preview(outputs);
  runner.SetDriver("TRptParamPaySlip", [&](ui::Form& dialog) {
    for (const auto& [control, value] : settings) SetControlAsPerson(dialog, control, value);
    // Every setting is applied in order before the click, so the pressed control acts on the
    // dialog as set.
    ui::RunEvent([&] { dialog.ClickControl("s"); });
  });
  const int status = runner.Run([](host::TFormMain& main) { main.ClickControl("Updateitem"); });
  // A zero status without printed payslips still fails, e.g. when the run ended without the
  // payslip report reaching EndReport.
  if (status != 0 || !preview.PayslipsPrinted()) return 1;
  if (outputs.pdf) std::printf("payslips saved as %s\n", outputs.pdf->c_str());
  if (outputs.printer) std::puts("payslips sent to the printer");
  if (outputs.textDump) std::printf("text dump: %s\n", outputs.textDump->c_str());
  // The listing dump file is committed only when the listing report finishes, so it is named only
  // then.
  if (outputs.listingDump && preview.ListingPrinted()) {
    std::printf("listing dump: %s\n", outputs.listingDump->c_str());
  }
  return 0;
}

}  // namespace payslip::cli
