/*
 * PreviewWindow writes incoming pages to a PageSpool and renders only the current page. Cairo
 * draws that page straight into a QImage at a dpi set by the zoom. ShowPage, Redraw and
 * UpdateStatus keep the page on screen, the page spin box and the status line in step. Finish
 * unlocks printing and saving once the page count is final. Saving writes a temporary PDF next to
 * the target and renames it into place. Printing either reuses that path for PDF output or replays
 * the chosen pages through a PrinterDevice.
 */
#include "preview_window.h"

#include <cairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/report/cairo_painter.h"
#include "platform/report/page_spool.h"
#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/report_error.h"
#include "platform/report/text_shaper.h"
#include "platform/report/units.h"

namespace payslip::gui {
namespace {

constexpr double kScreenDpi = 96.0;
constexpr int kPageWidth = 0;
// Zoom values stored in zoom_ that ask for a fit to the viewport: zero fits the page width, minus
// one fits the whole page.
constexpr int kWholePage = -1;
const int kZooms[] = {25, 50, 75, 100, 125, 150, 200, 300};

// Turning off autoDefault keeps Enter inside the QDialog from pressing a toolbar button.
QPushButton* ToolButton(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QObject::tr(text), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

PreviewWindow::PreviewWindow(const report::ReportInfo& info, report::PdfSettings pdfSettings)
    : info_(info),
      pdfSettings_(std::move(pdfSettings)),
      spool_(std::make_unique<report::PageSpool>()),
      shaper_(std::make_unique<report::TextShaper>()),
      painter_(std::make_unique<report::CairoPainter>(*shaper_, false)) {
  setObjectName("PreviewWindow");
  setWindowTitle("Print Preview");
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  resize(900, 700);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolBar();
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("PreviewPages");
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  // Page Up and Page Down turn pages (keyPressEvent) rather than scroll one.
  scroll_->setFocusPolicy(Qt::NoFocus);
  page_ = new QLabel;
  page_->setObjectName("PreviewPage");
  page_->setContentsMargins(12, 12, 12, 12);
  scroll_->setWidget(page_);
  scroll_->setWidgetResizable(false);
  layout->addWidget(scroll_, 1);
  status_ = new QLabel(this);
  status_->setObjectName("PreviewStatus");
  status_->setContentsMargins(8, 3, 8, 3);
  layout->addWidget(status_);
  // closeEvent also sets closed_. Together they catch closing by Escape, the Close button or the
  // title bar, and each way ends EndReport's wait.
  QObject::connect(this, &QDialog::finished, [this] { closed_ = true; });
  UpdateStatus();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::BuildToolBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 4, 6, 4);
  print_ = ToolButton("&Print...", "PreviewPrint", bar);
  save_ = ToolButton("&Save as PDF...", "PreviewSavePdf", bar);
  auto* first = ToolButton("|<", "PreviewFirst", bar);
  auto* prior = ToolButton("<", "PreviewPrior", bar);
  auto* next = ToolButton(">", "PreviewNext", bar);
  auto* last = ToolButton(">|", "PreviewLast", bar);
  for (QPushButton* button : {first, prior, next, last}) button->setFixedWidth(36);
  pageBox_ = new QSpinBox(bar);
  pageBox_->setObjectName("PreviewPageNumber");
  // The range stays 1 to 1 until pages arrive, and UpdateStatus raises the maximum as they do.
  pageBox_->setRange(1, 1);
  pageBox_->setMinimumWidth(80);
  zoomBox_ = new QComboBox(bar);
  zoomBox_->setObjectName("PreviewZoom");
  for (int zoom : kZooms) zoomBox_->addItem(QString("%1 %").arg(zoom), zoom);
  zoomBox_->addItem("Page width", kPageWidth);
  zoomBox_->addItem("Whole page", kWholePage);
  // Starts at 100 %, which matches zoom_'s default value.
  zoomBox_->setCurrentIndex(zoomBox_->findData(100));
  auto* close = ToolButton("&Close", "PreviewClose", bar);
  // These stay disabled until Finish, because the page set isn't complete while the report
  // generates.
  print_->setEnabled(false);
  save_->setEnabled(false);
  row->addWidget(print_);
  row->addWidget(save_);
  row->addSpacing(16);
  for (QWidget* widget : std::initializer_list<QWidget*>{first, prior, pageBox_, next, last}) {
    row->addWidget(widget);
  }
  row->addSpacing(16);
  row->addWidget(new QLabel("Zoom", bar));
  row->addWidget(zoomBox_);
  row->addStretch(1);
  row->addWidget(close);
  layout()->addWidget(bar);

  QObject::connect(print_, &QPushButton::clicked, [this] { AskPrint(); });
  QObject::connect(save_, &QPushButton::clicked, [this] { AskSavePdf(); });
  QObject::connect(first, &QPushButton::clicked, [this] { ShowPage(0); });
  // Steps past either end are clamped by ShowPage, so Prior on the first page stays on that page.
  QObject::connect(prior, &QPushButton::clicked, [this] { ShowPage(current_ - 1); });
  QObject::connect(next, &QPushButton::clicked, [this] { ShowPage(current_ + 1); });
  QObject::connect(last, &QPushButton::clicked, [this] { ShowPage(PageCount() - 1); });
  QObject::connect(pageBox_, &QSpinBox::valueChanged, [this](int page) { ShowPage(page - 1); });
  // activated fires only when the user makes a choice, so SetZoom setting the current index from
  // code doesn't call back here.
  QObject::connect(zoomBox_, &QComboBox::activated,
                   [this](int index) { SetZoom(zoomBox_->itemData(index).toInt()); });
  QObject::connect(close, &QPushButton::clicked, [this] { this->close(); });
}

int PreviewWindow::PageCount() const { return spool_->Pages(); }

// When the first page arrives, current_ is still -1, so it is drawn. Later pages only update the
// count and leave the page on screen alone.
void PreviewWindow::AddPage(const report::Page& page) {
  spool_->Emit(page);
  if (spool_->Pages() == 1) {
    ShowPage(0);
  } else {
    UpdateStatus();
  }
}

void PreviewWindow::Finish() {
  finished_ = true;
  print_->setEnabled(PageCount() > 0);
  save_->setEnabled(PageCount() > 0);
  UpdateStatus();
}

void PreviewWindow::UpdateStatus() {
  const int count = PageCount();
  // The maximum never drops below 1, because the spin box's minimum is 1 even with no pages. It is
  // set only when it changes.
  if (pageBox_->maximum() != std::max(count, 1)) pageBox_->setMaximum(std::max(count, 1));
  QString text;
  if (count == 0) {
    text = finished_ ? "No pages" : "Generating...";
  } else {
    // For example, with current_ 2 and 5 pages the line reads "Page 3 of 5".
    text = QString("Page %1 of %2").arg(current_ + 1).arg(count);
    if (!finished_) text += "  (generating...)";
  }
  status_->setText(text);
}

// A fixed zoom gives 96 dpi scaled by the percent, so 150 % gives 144 dpi; the percent is floored
// at 10. Fit modes need a known paper size; when the size is missing, the sentinel is floored to
// 10 % instead.
double PreviewWindow::Dpi() const {
  if (zoom_ > 0 || info_.paperWidth <= 0 || info_.paperHeight <= 0) {
    return kScreenDpi * std::max(zoom_, 10) / 100.0;
  }
  // The 24 pixels are the page label's 12-pixel margins on each side; 4 more are kept spare.
  const QSize room = scroll_->viewport()->size() - QSize(24 + 4, 24 + 4);
  // For example, a viewport 878 pixels wide leaves 850 for 210 mm paper (about 8.27 inches), which
  // gives about 102.8 dpi.
  const double byWidth = room.width() / (info_.paperWidth / report::kMmPerInch);
  const double byHeight = room.height() / (info_.paperHeight / report::kMmPerInch);
  // Page width uses the width fit alone. Whole page takes the smaller of the two fits, so the full
  // sheet is visible. Both are floored at 10 dpi.
  return std::max(zoom_ == kPageWidth ? byWidth : std::min(byWidth, byHeight), 10.0);
}

QImage PreviewWindow::RenderPage(int index, double dpi) {
  const report::Page page = spool_->Read(index, finished_ ? PageCount() : 0);
  // Millimetres are converted to inches and then to pixels, with at least 1. For example, 210 mm
  // at 96 dpi rounds to 794 pixels.
  const int width =
      std::max(1, static_cast<int>(std::lround(page.width / report::kMmPerInch * dpi)));
  const int height =
      std::max(1, static_cast<int>(std::lround(page.height / report::kMmPerInch * dpi)));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Cairo paints directly into the QImage's buffer, using its own stride. Both formats are 32 bits
  // per pixel with the top byte unused.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      image.bits(), CAIRO_FORMAT_RGB24, width, height, static_cast<int>(image.bytesPerLine()));
  cairo_t* cr = cairo_create(surface);
  // The painter works in points, so each point is scaled to dpi divided by points-per-inch pixels.
  cairo_scale(cr, dpi / report::kPointsPerInch, dpi / report::kPointsPerInch);
  painter_->Paint(cr, page);
  cairo_destroy(cr);
  // The flush makes sure Cairo's drawing has landed in the image bytes before the image is
  // returned.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return image;
}

void PreviewWindow::ShowPage(int index) {
  const int count = PageCount();
  if (count == 0) return;
  index = std::clamp(index, 0, count - 1);
  // Drawing is skipped only when the same page is already on screen, so the first draw of page 0
  // still happens.
  if (index == current_ && !page_->pixmap().isNull()) return;
  current_ = index;
  Redraw();
}

void PreviewWindow::Redraw() {
  // Nothing is drawn before the first page has arrived.
  if (current_ < 0) return;
  page_->setPixmap(QPixmap::fromImage(RenderPage(current_, Dpi())));
  page_->adjustSize();
  if (pageBox_->value() != current_ + 1) {
    // The blocker stops valueChanged from calling ShowPage again while the box is set from code.
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setValue(current_ + 1);
  }
  UpdateStatus();
}

void PreviewWindow::SetZoom(int percent) {
  zoom_ = percent;
  // The lookup also covers the two fit sentinels, so a zoom set from code keeps the combo box in
  // step.
  const int index = zoomBox_->findData(percent);
  if (index >= 0 && zoomBox_->currentIndex() != index) zoomBox_->setCurrentIndex(index);
  Redraw();
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Only the fit modes depend on the viewport size, so only they are redrawn on a resize.
  if (zoom_ <= 0) Redraw();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
      ShowPage(current_ + 1);
      return;
    case Qt::Key_PageUp:
      ShowPage(current_ - 1);
      return;
    case Qt::Key_Home:
      ShowPage(0);
      return;
    case Qt::Key_End:
      ShowPage(PageCount() - 1);
      return;
    case Qt::Key_Escape:
      close();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QDialog::closeEvent(event);
}

void PreviewWindow::SavePdf(const std::string& path, int first, int last) {
  // mkstemp replaces the X's to make a unique file beside the target, in the same folder. The
  // descriptor is closed and PdfDevice writes to the file by name.
  std::string pattern = path + ".part-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw report::ReportError("Cannot write " + path);
  ::close(fd);
  const std::string temp(name.data());
  try {
    report::PdfDevice pdf(temp, pdfSettings_, shaper_.get());
    pdf.BeginReport(info_);
    for (int p = first; p <= last; ++p) pdf.PrintPage(spool_->Read(p, PageCount()));
    pdf.EndReport();
    // The rename runs only after EndReport, so a file already at path is replaced only by a
    // complete PDF.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
      throw report::ReportError("Cannot write " + path);
    }
  } catch (...) {
    ::unlink(temp.c_str());
    // On any failure the partial temporary file is removed and the error goes on to the caller.
    throw;
  }
}

void PreviewWindow::AskSavePdf() {
  QString path =
      QFileDialog::getSaveFileName(this, "Save as PDF", "payslips.pdf", "PDF files (*.pdf)");
  if (path.isEmpty()) return;
  // The extension check ignores case, so a path ending in ".PDF" is kept as it is.
  if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor is restored on both the success path and the error path.
    SavePdf(path.toStdString(), 0, PageCount() - 1);
    QApplication::restoreOverrideCursor();
  } catch (const std::exception& error) {
    QApplication::restoreOverrideCursor();
    QMessageBox::critical(this, "Error", QString::fromStdString(error.what()));
  }
}

void PreviewWindow::AskPrint() {
  QPrinter printer;
  printer.setDocName(QString::fromStdString(info_.title));
  printer.setFromTo(1, PageCount());
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, PageCount());
  if (dialog.exec() != QDialog::Accepted) return;
  int first = 0, last = PageCount() - 1;
  if (printer.printRange() == QPrinter::PageRange) {
    // Dialog pages are 1-based and are clamped into the document. For example, with 5 pages, "3 to
    // 99" becomes first 2 and last 4.
    first = std::clamp(printer.fromPage() - 1, 0, last);
    last = std::clamp(printer.toPage() - 1, first, last);
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    first = last = current_;
  }
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // PDF output to a file goes through SavePdf, so it gets the same temporary-file-and-rename
    // handling.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
      SavePdf(printer.outputFileName().toStdString(), first, last);
    } else {
      report::PrinterDevice device(printer.printerName().toStdString());
      device.BeginReport(info_);
      // Each copy replays the whole range, and at least one copy is printed.
      for (int copy = 0; copy < std::max(printer.copyCount(), 1); ++copy) {
        for (int p = first; p <= last; ++p) device.PrintPage(spool_->Read(p, PageCount()));
      }
      device.EndReport();
    }
    QApplication::restoreOverrideCursor();
  } catch (const std::exception& error) {
    QApplication::restoreOverrideCursor();
    QMessageBox::critical(this, "Error", QString::fromStdString(error.what()));
  }
}

}  // namespace payslip::gui
