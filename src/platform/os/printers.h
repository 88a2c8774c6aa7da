#pragma once

#include <optional>
#include <string>
#include <vector>

namespace payslip::os {

// Paper size codes of a printer's device settings.
inline constexpr int kPaperLetter = 1;
inline constexpr int kPaperA4 = 9;

// The printers installed on the machine.
class PrinterCatalog {
 public:
  virtual ~PrinterCatalog() = default;

  // Names of the installed printers; index 0 is the first.
  virtual std::vector<std::string> PrinterNames() const = 0;
  // Name of the default printer; nullopt when none is set.
  virtual std::optional<std::string> DefaultPrinter() const = 0;
  // Paper size code of the current device settings of the printer at `index`; nullopt
  // when there is no printer there or it has no device settings.
  virtual std::optional<int> PaperSize(int index) const = 0;
};

// A machine without printers.
class NoPrinterCatalog final : public PrinterCatalog {
 public:
  std::vector<std::string> PrinterNames() const override { return {}; }
  std::optional<std::string> DefaultPrinter() const override { return std::nullopt; }
  std::optional<int> PaperSize(int) const override { return std::nullopt; }
};

}  // namespace payslip::os
