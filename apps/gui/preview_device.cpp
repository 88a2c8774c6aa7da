/*
 * QtPreviewDevice shows a report's pages in a PreviewWindow while the report is still generating.
 * BeginReport creates the window, makes it application-modal and maximized, and then PrintPage
 * hands each page over and runs pending events. EndReport marks the window finished, waits in a
 * nested event loop until the person closes it, and then lets Qt delete it. The calls must come in
 * the order BeginReport, PrintPage, EndReport, because window_ exists only after BeginReport.
 * ScopedPreviewWindows registers this device with the engine's factory for its own lifetime.
 */
#include "preview_device.h"

#include <QApplication>
#include <QEventLoop>

#include "platform/report/report.h"
#include "preview_window.h"

namespace payslip::gui {
namespace {

// How often a generating report lets the window handle its events.
constexpr std::chrono::milliseconds kPumpInterval{30};

}  // namespace

QtPreviewDevice::QtPreviewDevice(report::PdfSettings pdfSettings)
    : pdfSettings_(std::move(pdfSettings)) {}

QtPreviewDevice::~QtPreviewDevice() = default;

void QtPreviewDevice::BeginReport(const report::ReportInfo& info) {
  window_ = std::make_unique<PreviewWindow>(info, pdfSettings_);
  window_->setWindowModality(Qt::ApplicationModal);
  window_->showMaximized();
  QCoreApplication::processEvents();
  lastPump_ = std::chrono::steady_clock::now();
}

void QtPreviewDevice::PrintPage(const report::Page& page) {
  // Read before AddPage, so events run right after the first page and the window shows it at once.
  // If the window is closed before any page, no page is added, so every call runs events.
  const bool first = window_->PageCount() == 0;
  if (!window_->Closed()) window_->AddPage(page);
  const auto now = std::chrono::steady_clock::now();
  if (first || now - lastPump_ >= kPumpInterval) {
    lastPump_ = now;
    QCoreApplication::processEvents();
  }
}

void QtPreviewDevice::EndReport() {
  window_->Finish();
  if (!window_->Closed()) {
    QEventLoop loop;
    QObject::connect(window_.get(), &QDialog::finished, &loop, &QEventLoop::quit);
    while (!window_->Closed()) loop.exec();
  }
  window_->hide();
  // Releasing the window keeps unique_ptr from deleting it now, and deleteLater removes it once
  // control is back in the event loop.
  window_.release()->deleteLater();
}

ScopedPreviewWindows::ScopedPreviewWindows() {
  report::SetPreviewDeviceFactory(
      [](report::Report& report) { return std::make_unique<QtPreviewDevice>(report.pdfSettings); });
}

ScopedPreviewWindows::~ScopedPreviewWindows() { report::SetPreviewDeviceFactory({}); }

}  // namespace payslip::gui
