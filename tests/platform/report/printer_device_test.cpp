#include "platform/report/printer_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/report/report.h"
#include "platform/report/report_error.h"

namespace payslip::report {
namespace {

// Runs `body` against a CUPS server that is not there, as on a machine with no
// printing set up. CUPS reads its server once per thread, hence the thread.
template <class Body>
void WithoutCups(Body body) {
  const char* saved = std::getenv("CUPS_SERVER");
  std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  ::setenv("CUPS_SERVER", "/nonexistent/payslip-test-cups.sock", 1);
  std::thread(body).join();
  if (previous) {
    ::setenv("CUPS_SERVER", previous->c_str(), 1);
  } else {
    ::unsetenv("CUPS_SERVER");
  }
}

TEST(PrinterDevice, CatalogIsEmptyWithoutCups) {
  WithoutCups([] {
    CupsPrinterCatalog catalog;
    EXPECT_TRUE(catalog.PrinterNames().empty());
    EXPECT_FALSE(catalog.DefaultPrinter().has_value());
    EXPECT_FALSE(catalog.PaperSize(0).has_value());
  });
}

// Table: the printer the form asks for, and what the person reads.
struct NoPrinterCase {
  const char* printer;
  const char* message;
};
const NoPrinterCase kNoPrinterCases[] = {
    {"", "No printer is installed (CUPS lists no printers)"},
    {"Office Laser", "Printer Office Laser is not installed"},
};

TEST(PrinterDevice, NoPrinterIsAClearErrorBeforeAnyPage) {
  for (const NoPrinterCase& c : kNoPrinterCases) {
    SCOPED_TRACE(c.printer);
    WithoutCups([&c] {
      Report report("ppReport1");
      report.DetailBand().Add<Label>("ppLabel1").caption = "x";
      bool generated = false;
      report.beforePrint = [&generated] { generated = true; };
      report.deviceType = "Printer";
      report.printerName = c.printer;
      try {
        report.Print();
        ADD_FAILURE() << "printed without a printer";
      } catch (const ReportError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
      }
      EXPECT_FALSE(generated);
      EXPECT_EQ(report.PageCount(), 0);
    });
  }
}

}  // namespace
}  // namespace payslip::report
