#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/report/device.h"
#include "platform/report/report_settings.h"

namespace payslip::gui {

class PreviewWindow;

// The report engine's screen preview in a window. The window opens with the first
// page; while the report goes on generating, the window is kept responsive (pages
// can be turned as they arrive). EndReport returns when the person closes it, as
// the preview run expects. Closing it early lets the generation end without
// drawing or keeping the remaining pages.
class QtPreviewDevice final : public report::PreviewDevice {
 public:
  explicit QtPreviewDevice(report::PdfSettings pdfSettings);
  ~QtPreviewDevice() override;

  std::string Location() const override { return "the preview window"; }
  void BeginReport(const report::ReportInfo& info) override;
  void PrintPage(const report::Page& page) override;
  void EndReport() override;

 private:
  report::PdfSettings pdfSettings_;
  std::unique_ptr<PreviewWindow> window_;
  std::chrono::steady_clock::time_point lastPump_{};
};

// Installs QtPreviewDevice as the engine's screen preview while it lives.
class ScopedPreviewWindows {
 public:
  ScopedPreviewWindows();
  ~ScopedPreviewWindows();
  ScopedPreviewWindows(const ScopedPreviewWindows&) = delete;
  ScopedPreviewWindows& operator=(const ScopedPreviewWindows&) = delete;
};

}  // namespace payslip::gui
