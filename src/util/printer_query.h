#pragma once

#include <string>

#include "platform/os/printers.h"

namespace payslip::util {

// The paper of the first installed printer: "A4" for paper size code 9; "Letter" for
// any other code, and when there is no printer or it has no device settings.
std::string PrinterPaperName(const os::PrinterCatalog& catalog);

// The report's printer name: "Default" for a negative index and when no printer is
// installed at `index`; otherwise that printer's name.
std::string PrinterName(const os::PrinterCatalog& catalog, int index);

}  // namespace payslip::util
