#pragma once

#include <memory>
#include <optional>
#include <string>

namespace payslip::report {
class PreviewDevice;
class Report;
}  // namespace payslip::report

namespace payslip::cli {

// Where the preview's reports go when no person looks at a window: the payslips
// (ppReport1) as a PDF saved from the preview, to a printer, or as page images; the
// error checking listing (ppReportLog) as page images; each optionally with its
// text dump. Files appear under their names only when complete.
struct PreviewOutputs {
  // "Save as PDF" from the preview.
  std::optional<std::string> pdf;
  // Sent to this CUPS printer ("" the default one).
  std::optional<std::string> printer;
  std::optional<std::string> textDump;
  std::optional<std::string> listingDump;
};

// Checks before anything runs that the files can be written (their folders exist)
// and that the printer exists. Throws std::runtime_error with the text to show.
void CheckPreviewOutputs(const PreviewOutputs& outputs);

// The screen preview of `report` under these outputs.
std::unique_ptr<report::PreviewDevice> MakePreviewDevice(const PreviewOutputs& outputs,
                                                         report::Report& report);

// Installs MakePreviewDevice as the engine's screen preview while it lives.
class ScopedPreviewOutputs {
 public:
  explicit ScopedPreviewOutputs(PreviewOutputs outputs);
  ~ScopedPreviewOutputs();
  ScopedPreviewOutputs(const ScopedPreviewOutputs&) = delete;
  ScopedPreviewOutputs& operator=(const ScopedPreviewOutputs&) = delete;

  // Whether the listing and the payslips were printed.
  bool ListingPrinted() const { return *listingPrinted_; }
  bool PayslipsPrinted() const { return *payslipsPrinted_; }

 private:
  std::shared_ptr<bool> listingPrinted_ = std::make_shared<bool>(false);
  std::shared_ptr<bool> payslipsPrinted_ = std::make_shared<bool>(false);
};

}  // namespace payslip::cli
