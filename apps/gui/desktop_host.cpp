/*
 * Runs the payslip module in real Qt windows from a command line. ReadDesktopCommandLine parses
 * the module options into a ModuleCall. RunDesktopCall installs a QtUi as the UI services and
 * keeps preview windows for the length of the call, then calls the module. RunDesktopHost chains
 * the two and runs the call only when parsing returned -1. SetUpApplication sets the style, font
 * and group-box look, and it needs the QApplication that RunDesktopCall also requires.
 */
#include "desktop_host.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <algorithm>
#include <cstdio>

#include "module_call.h"
#include "options.h"
#include "platform/ui/ui_services.h"
#include "preview_device.h"
#include "qt_ui.h"

namespace payslip::gui {
namespace {

constexpr const char* kUsage =
    "usage: payslip-gui --db PATH --user ID --period YYYYMM [host options]\n"
    "\n"
    "Opens the payslip module in its windows, as the payroll program does: the main\n"
    "window (Payslip, Query), the payslip dialog, the progress window (Esc asks to stop)\n"
    "and the print preview (print, save as PDF). Closing the main window ends it.\n";

// Stands for the host program's main window handle.
int hostWindow = 0;

}  // namespace

void SetUpApplication(QApplication& application) {
  application.setApplicationName("payslip-gui");
  // When the Fusion style is not available, create returns nullptr and the platform's default
  // style stays.
  if (QStyle* style = QStyleFactory::create("Fusion")) application.setStyle(style);
  QFont font("Liberation Sans");
  font.setPixelSize(12);
  application.setFont(font);
  // Group captions sit on the frame line, as the forms' pixel layouts expect.
  application.setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 7px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 7px; padding: 0px 3px; }");
}

int ReadDesktopCommandLine(const std::vector<std::string>& args, cli::ModuleCall& call) {
  try {
    std::vector<std::string> flags = cli::ModuleFlagOptions();
    // A person answers the questions here.
    std::erase_if(flags, [](const std::string& flag) { return flag == "yes" || flag == "no"; });
    cli::Options options(args, cli::ModuleValuedOptions(), flags);
    // --help prints both usage texts and ends with 0 before the call is read, so required options
    // may be absent.
    if (options.Has("help")) {
      std::fputs(kUsage, stdout);
      std::fputs(cli::kModuleOptionsHelp, stdout);
      return 0;
    }
    if (!options.Positional().empty()) {
      throw cli::UsageError("unexpected argument '" + options.Positional().front() + "'");
    }
    call = cli::ReadModuleCall(options);
    // -1 tells RunDesktopHost to run the call; any other return is a final exit status.
    return -1;
  } catch (const cli::UsageError& error) {
    std::fprintf(stderr, "payslip-gui: %s\n%s", error.what(), kUsage);
    return 2;
  }
}

int RunDesktopCall(const cli::ModuleCall& call) {
  QtUi ui;
  ui::ScopedUi scoped(ui);
  ScopedPreviewWindows previews;
  cli::CallModule(call, &hostWindow);
  // Windows closed inside nested loops are deleted once those loops are done.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The status depends only on whether the main form was ever shown, not on how it ended.
  return ui.Shown("TFormMain") ? 0 : 1;
}

int RunDesktopHost(const std::vector<std::string>& args) {
  cli::ModuleCall call;
  const int status = ReadDesktopCommandLine(args, call);
  return status >= 0 ? status : RunDesktopCall(call);
}

}  // namespace payslip::gui
