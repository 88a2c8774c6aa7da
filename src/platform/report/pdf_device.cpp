#include "platform/report/pdf_device.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/pdf/pdf_encryptor.h"
#include "platform/report/cairo_painter.h"
#include "platform/report/report_error.h"
#include "platform/report/text_shaper.h"
#include "platform/report/units.h"

namespace payslip::report {

struct PdfDevice::Surface {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  ~Surface() {
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) {
      cairo_surface_finish(surface);
      cairo_surface_destroy(surface);
    }
  }
};

pdf::Permissions PdfSettings::ToPermissions() const {
  pdf::Permissions permissions;
  permissions.print = allowPrint;
  permissions.printHighQuality = allowPrint;
  permissions.copy = allowCopy;
  permissions.copyForAccessibility = allowCopy;
  permissions.change = allowModify;
  permissions.assemble = allowModify;
  permissions.annotate = allowInteract;
  permissions.fillForms = allowInteract;
  return permissions;
}

PdfDevice::PdfDevice(std::string path, PdfSettings security, TextShaper* shaper)
    : path_(std::move(path)), security_(std::move(security)), shaper_(shaper) {
  if (shaper_ == nullptr) {
    ownShaper_ = std::make_unique<TextShaper>();
    shaper_ = ownShaper_.get();
  }
  painter_ = std::make_unique<CairoPainter>(*shaper_, true);
}

PdfDevice::~PdfDevice() = default;

void PdfDevice::BeginReport(const ReportInfo& info) {
  surface_ = std::make_unique<Surface>();
  surface_->surface = cairo_pdf_surface_create(path_.c_str(), MmToPoints(info.paperWidth),
                                               MmToPoints(info.paperHeight));
  if (cairo_surface_status(surface_->surface) != CAIRO_STATUS_SUCCESS) {
    surface_.reset();
    throw ReportError("Cannot write the PDF file " + path_);
  }
  if (!info.title.empty()) {
    cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_TITLE,
                                   info.title.c_str());
  }
  cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_CREATOR, "payslip");
  surface_->cr = cairo_create(surface_->surface);
}

void PdfDevice::PrintPage(const Page& page) {
  if (surface_ == nullptr) throw ReportError("The PDF device was not started: " + path_);
  cairo_pdf_surface_set_size(surface_->surface, MmToPoints(page.width), MmToPoints(page.height));
  painter_->Paint(surface_->cr, page);
  cairo_show_page(surface_->cr);
}

void PdfDevice::EndReport() {
  if (surface_ == nullptr) return;
  cairo_destroy(surface_->cr);
  surface_->cr = nullptr;
  cairo_surface_finish(surface_->surface);
  cairo_status_t status = cairo_surface_status(surface_->surface);
  surface_.reset();
  if (status != CAIRO_STATUS_SUCCESS) {
    throw ReportError("Cannot write the PDF file " + path_ + ": " + cairo_status_to_string(status));
  }
  if (security_.enabled) {
    try {
      pdf::EncryptFile(path_, path_, security_.ownerPassword, security_.userPassword,
                       security_.strength, security_.ToPermissions());
    } catch (const pdf::PdfError& error) {
      throw ReportError(error.what());
    }
  }
}

}  // namespace payslip::report
