#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "platform/report/device.h"

namespace payslip::report {

class CairoPainter;
class TextShaper;

// The headless screen preview: each page becomes FOLDER/page-0001.png, and at
// the end "preview: FOLDER" is written to `notice` (standard error by default).
class PngPreviewDevice final : public PreviewDevice {
 public:
  // Creates `folder` when missing. Throws ReportError naming it when it cannot.
  explicit PngPreviewDevice(std::string folder, double dpi = 96.0, std::ostream* notice = nullptr);
  ~PngPreviewDevice() override;

  // A new folder under the temporary folder for a preview of `reportName`.
  static std::string FreshFolder(const std::string& reportName);

  std::string Location() const override { return folder_; }
  int PagesWritten() const { return pages_; }

  void PrintPage(const Page& page) override;
  void EndReport() override;

 private:
  std::string folder_;
  double dpi_;
  std::ostream* notice_;
  std::unique_ptr<TextShaper> shaper_;
  std::unique_ptr<CairoPainter> painter_;
  int pages_ = 0;
};

}  // namespace payslip::report
