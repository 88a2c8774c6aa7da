// payslip-gui: the desktop host of the payslip module.
#include <QApplication>
#include <string>
#include <vector>

#include "desktop_host.h"

int main(int argc, char** argv) {
  // The command line is read first: help and usage errors need no display.
  const std::vector<std::string> args(argv + 1, argv + argc);
  payslip::cli::ModuleCall call;
  if (const int status = payslip::gui::ReadDesktopCommandLine(args, call); status >= 0) {
    return status;
  }
  QApplication application(argc, argv);
  payslip::gui::SetUpApplication(application);
  return payslip::gui::RunDesktopCall(call);
}
