#pragma once

#include <QDialog>
#include <QImage>
#include <memory>
#include <string>

#include "platform/report/device.h"
#include "platform/report/report_settings.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace payslip::report {
class CairoPainter;
class PageSpool;
class TextShaper;
struct Page;
}  // namespace payslip::report

namespace payslip::gui {

// The screen preview of one report: pages arrive one at a time while the report
// generates and go to a spool file; only the page on screen is drawn, at the zoom
// chosen, so memory stays flat however many pages there are. Page navigation,
// zoom, print (the system's print dialog, then CUPS) and save as PDF.
class PreviewWindow : public QDialog {
 public:
  PreviewWindow(const report::ReportInfo& info, report::PdfSettings pdfSettings);
  ~PreviewWindow() override;

  // The report's name ("ppReport1", the payslips; "ppReportLog", the listing).
  const std::string& ReportName() const { return info_.title; }
  // A generated page; the first one is shown at once.
  void AddPage(const report::Page& page);
  // Every page has arrived: the page count is final, print and save are offered.
  void Finish();
  bool Finished() const { return finished_; }
  // The person closed the window.
  bool Closed() const { return closed_; }

  int PageCount() const;
  // 0-based page on screen.
  int CurrentPage() const { return current_; }
  void ShowPage(int index);
  // Zoom in percent of the paper's real size on a 96 dpi screen.
  void SetZoom(int percent);
  // `index` drawn at `dpi` (white paper).
  QImage RenderPage(int index, double dpi);
  // Writes pages [first, last] (0-based) as a PDF at `path`: made under a temporary
  // name beside it and renamed when complete. Throws report::ReportError.
  void SavePdf(const std::string& path, int first, int last);

 protected:
  void closeEvent(class QCloseEvent* event) override;
  void keyPressEvent(class QKeyEvent* event) override;
  void resizeEvent(class QResizeEvent* event) override;

 private:
  void BuildToolBar();
  void UpdateStatus();
  void Redraw();
  void AskSavePdf();
  void AskPrint();
  double Dpi() const;

  report::ReportInfo info_;
  report::PdfSettings pdfSettings_;
  std::unique_ptr<report::PageSpool> spool_;
  std::unique_ptr<report::TextShaper> shaper_;
  std::unique_ptr<report::CairoPainter> painter_;
  int current_ = -1;
  int zoom_ = 100;  // percent; 0 page width, -1 whole page
  bool finished_ = false;
  bool closed_ = false;

  QScrollArea* scroll_ = nullptr;
  QLabel* page_ = nullptr;
  QLabel* status_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace payslip::gui
