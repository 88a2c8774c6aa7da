/*
 * Draws report pages into a PDF with cairo. Unprotected documents go straight to the named file.
 * Protected ones stream through AppendBytes into a PlainDocument, which holds them in memory up to
 * kMaxInMemory bytes and then moves them to an anonymous temporary file; EndReport hands that to
 * the encryptor, which writes the final file. Calls go BeginReport, then PrintPage for each page,
 * then EndReport: PrintPage before BeginReport throws, and EndReport without a surface does
 * nothing. Surface owns the cairo objects and the plain buffer for one report.
 */
#include "platform/report/pdf_device.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/pdf/pdf_encryptor.h"
#include "platform/report/cairo_painter.h"
#include "platform/report/report_error.h"
#include "platform/report/text_shaper.h"
#include "platform/report/units.h"

namespace payslip::report {

namespace {

// A protected document is kept in memory until it is encrypted; a big one goes
// on in an anonymous temporary file, so memory stays flat and the unprotected
// document never has a name on disk.
constexpr std::size_t kMaxInMemory = 8 << 20;

struct PlainDocument {
  // Either bytes holds the whole document so far, or spill is open and bytes is empty; closing
  // spill also deletes the temporary file.
  std::string bytes;
  std::FILE* spill = nullptr;
  ~PlainDocument() {
    if (spill != nullptr) std::fclose(spill);
  }
};

// cairo's write callback: a non-success status puts the surface in an error state, which EndReport
// reads and turns into a ReportError.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* document = static_cast<PlainDocument*>(closure);
  if (document->spill == nullptr) {
    document->bytes.append(reinterpret_cast<const char*>(data), length);
    // E.g. with 8 MiB held, a 4 KiB chunk that goes past 8 MiB moves everything so far into the
    // temporary file; exactly 8 MiB stays in memory.
    if (document->bytes.size() <= kMaxInMemory) return CAIRO_STATUS_SUCCESS;
    document->spill = std::tmpfile();
    if (document->spill == nullptr) return CAIRO_STATUS_WRITE_ERROR;
    data = reinterpret_cast<const unsigned char*>(document->bytes.data());
    length = static_cast<unsigned int>(document->bytes.size());
    std::size_t written = std::fwrite(data, 1, length, document->spill);
    // Swapping with an empty string frees the buffer's memory, which clear() would keep.
    std::string().swap(document->bytes);
    return written == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }
  return std::fwrite(data, 1, length, document->spill) == length ? CAIRO_STATUS_SUCCESS
                                                                 : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

struct PdfDevice::Surface {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PlainDocument plain;  // used when the document is protected before it is written
  // Tears down in the order cairo needs, context first, then finish and destroy the surface; after
  // EndReport both pointers are null and only plain remains to free.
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
  // Each setting grants a pair of PDF permissions: print covers both qualities, copy includes
  // extraction for accessibility, modify includes assembly, and interact includes form filling.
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
  // Without a shaper from the caller, the device makes and owns one.
  if (shaper_ == nullptr) {
    ownShaper_ = std::make_unique<TextShaper>();
    shaper_ = ownShaper_.get();
  }
  painter_ = std::make_unique<CairoPainter>(*shaper_, true);
}

PdfDevice::~PdfDevice() = default;

void PdfDevice::BeginReport(const ReportInfo& info) {
  if (security_.enabled) {
    // The file is written at the end; a folder that is not there fails now.
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder)) {
      throw ReportError("Cannot write the PDF file " + path_);
    }
  }
  surface_ = std::make_unique<Surface>();
  double width = MmToPoints(info.paperWidth);
  double height = MmToPoints(info.paperHeight);
  // Protected: bytes go to AppendBytes and no file exists yet; unprotected: cairo writes the file
  // itself. Sizes are converted from millimetres to points.
  surface_->surface = security_.enabled ? cairo_pdf_surface_create_for_stream(
                                              AppendBytes, &surface_->plain, width, height)
                                        : cairo_pdf_surface_create(path_.c_str(), width, height);
  if (cairo_surface_status(surface_->surface) != CAIRO_STATUS_SUCCESS) {
    // surface_ is dropped on failure, so a later PrintPage reports the device as not started.
    surface_.reset();
    throw ReportError("Cannot write the PDF file " + path_);
  }
  if (!info.title.empty()) {
    cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
  }
  cairo_pdf_surface_set_metadata(surface_->surface, CAIRO_PDF_METADATA_CREATOR, "payslip");
  surface_->cr = cairo_create(surface_->surface);
}

void PdfDevice::PrintPage(const Page& page) {
  if (surface_ == nullptr) throw ReportError("The PDF device was not started: " + path_);
  // Each page sets its own size, so pages of different paper can share one document.
  cairo_pdf_surface_set_size(surface_->surface, MmToPoints(page.width), MmToPoints(page.height));
  painter_->Paint(surface_->cr, page);
  cairo_show_page(surface_->cr);
}

void PdfDevice::EndReport() {
  if (surface_ == nullptr) return;
  // The context is destroyed and the surface finished before the status is read, because finishing
  // writes the remaining output and may be where a write fails.
  cairo_destroy(surface_->cr);
  surface_->cr = nullptr;
  cairo_surface_finish(surface_->surface);
  cairo_status_t status = cairo_surface_status(surface_->surface);
  cairo_surface_destroy(surface_->surface);
  surface_->surface = nullptr;
  // Taking ownership here frees the surface even if a throw follows; done's destructor then closes
  // any spill file that was not handed on.
  std::unique_ptr<Surface> done = std::move(surface_);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw ReportError("Cannot write the PDF file " + path_ + ": " + cairo_status_to_string(status));
  }
  if (!security_.enabled) return;
  try {
    PlainDocument& plain = done->plain;
    if (plain.spill != nullptr) {
      // exchange clears spill first, so PlainDocument's destructor no longer closes this file.
      std::FILE* file = std::exchange(plain.spill, nullptr);
      if (std::fflush(file) != 0) {
        std::fclose(file);
        throw pdf::PdfError("Cannot write the PDF file " + path_);
      }
      // Rewound so the encryptor reads the document from its first byte.
      std::rewind(file);
      pdf::EncryptStream(file, path_, security_.ownerPassword, security_.userPassword,
                         security_.strength, security_.ToPermissions());
    } else {
      pdf::EncryptBytes(std::move(plain.bytes), path_, security_.ownerPassword,
                        security_.userPassword, security_.strength, security_.ToPermissions());
    }
  } catch (const pdf::PdfError& error) {
    // Encryption errors reach callers as a ReportError with the same message.
    throw ReportError(error.what());
  }
}

}  // namespace payslip::report
