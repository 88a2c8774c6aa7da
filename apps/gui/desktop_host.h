#pragma once

#include <string>
#include <vector>

#include "module_call.h"

class QApplication;

namespace payslip::gui {

// The look of the module's windows: the Fusion style and an 8-point sans-serif
// font, which the forms' pixel layouts were drawn for.
void SetUpApplication(QApplication& application);

// Reads payslip-gui's command line into `call` without needing a display. Answers
// -1 when the call is to run, otherwise the exit status: 0 after printing the help,
// 2 after printing a usage error to standard error.
int ReadDesktopCommandLine(const std::vector<std::string>& args, cli::ModuleCall& call);

// Calls DLLFmPayForm with `call` in real windows; answers 0 when the main window
// was shown, 1 when the call ended before it. REQUIRES: a QApplication.
int RunDesktopCall(const cli::ModuleCall& call);

// payslip-gui's command line (the words after the program name): the module
// options of the command-line host (--db, --user, --period and the host options).
// Calls DLLFmPayForm with the arguments the command line builds, in real windows;
// returns when the main window closes. Exit status: 0 when the main window was
// shown, 1 when the call ended before it ("DBPATH : "), 2 for wrong usage (the
// text goes to standard error). REQUIRES: a QApplication.
int RunDesktopHost(const std::vector<std::string>& args);

}  // namespace payslip::gui
