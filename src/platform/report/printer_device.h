#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/printers.h"
#include "platform/report/device.h"

namespace payslip::report {

class PdfDevice;

// The printers CUPS knows on this machine.
class CupsPrinterCatalog final : public os::PrinterCatalog {
 public:
  std::vector<std::string> PrinterNames() const override;
  std::optional<std::string> DefaultPrinter() const override;
  // kPaperA4 or kPaperLetter from the printer's default media; nullopt otherwise.
  std::optional<int> PaperSize(int index) const override;
};

// Prints through CUPS: the pages are rendered to a temporary PDF, which is sent
// to the printer when the report is complete. With no printer installed (or an
// unknown name) BeginReport fails with a message saying so, before any page.
class PrinterDevice final : public Device {
 public:
  // `printer` empty: the default printer.
  explicit PrinterDevice(std::string printer);
  ~PrinterDevice() override;

  void BeginReport(const ReportInfo& info) override;
  void PrintPage(const Page& page) override;
  void EndReport() override;
  // The CUPS job of the last report; 0 before one was sent.
  int JobId() const { return jobId_; }

 private:
  std::string SpoolPath() const;
  void RemoveSpool();

  std::string printer_;
  std::string title_;
  std::string spoolDir_;  // private folder of the spooled PDF; empty when none
  std::unique_ptr<PdfDevice> pdf_;
  int jobId_ = 0;
};

}  // namespace payslip::report
