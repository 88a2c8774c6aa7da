#pragma once

#include <memory>
#include <string>

#include "platform/report/device.h"
#include "platform/report/report_settings.h"

namespace payslip::report {

class CairoPainter;
class TextShaper;

// Writes the pages into one PDF file: pango text in subset-embedded fonts,
// JPEG pictures stored as they are and once per document. When the security
// settings are enabled, the document is made in memory and only its encrypted
// form is written.
class PdfDevice final : public Device {
 public:
  // `shaper` (optional) lends laid-out text kept from earlier documents; it
  // must outlive the device and belong to this thread.
  PdfDevice(std::string path, PdfSettings security = {}, TextShaper* shaper = nullptr);
  ~PdfDevice() override;
  PdfDevice(const PdfDevice&) = delete;
  PdfDevice& operator=(const PdfDevice&) = delete;

  const std::string& Path() const { return path_; }

  // Throws ReportError naming the file when it cannot be written or protected.
  void BeginReport(const ReportInfo& info) override;
  void PrintPage(const Page& page) override;
  void EndReport() override;

 private:
  struct Surface;
  std::string path_;
  PdfSettings security_;
  std::unique_ptr<TextShaper> ownShaper_;
  TextShaper* shaper_;
  std::unique_ptr<CairoPainter> painter_;
  std::unique_ptr<Surface> surface_;
};

}  // namespace payslip::report
