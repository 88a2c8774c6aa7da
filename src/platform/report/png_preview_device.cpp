/*
 * Renders each report page into a white RGB image at the device's dpi and saves it as a numbered
 * PNG in one folder, counting the pages written. The constructor makes the folder before any page,
 * so PrintPage only writes files, and EndReport announces the folder.
 */
#include "platform/report/png_preview_device.h"

#include <cairo.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/report/cairo_painter.h"
#include "platform/report/report_error.h"
#include "platform/report/text_shaper.h"
#include "platform/report/units.h"

namespace payslip::report {

// The painter borrows the owned shaper, so shaper_ is declared, and thus built, before painter_.
PngPreviewDevice::PngPreviewDevice(std::string folder, double dpi, std::ostream* notice)
    : folder_(std::move(folder)),
      dpi_(dpi),
      notice_(notice != nullptr ? notice : &std::cerr),
      shaper_(std::make_unique<TextShaper>()),
      painter_(std::make_unique<CairoPainter>(*shaper_, false)) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error || !std::filesystem::is_directory(folder_)) {
    throw ReportError("Cannot create the preview folder " + folder_);
  }
}

PngPreviewDevice::~PngPreviewDevice() = default;

std::string PngPreviewDevice::FreshFolder(const std::string& reportName) {
  // The process id separates programs and the atomic counter separates previews within one
  // process: the third preview of "slip" in process 4711 ends in "-slip-4711-2".
  static std::atomic<int> counter{0};
  std::string name = "payslip-preview-" + reportName + "-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++);
  return (std::filesystem::temp_directory_path() / name).string();
}

void PngPreviewDevice::PrintPage(const Page& page) {
  int width = static_cast<int>(std::lround(page.width / kMmPerInch * dpi_));
  int height = static_cast<int>(std::lround(page.height / kMmPerInch * dpi_));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The painter draws in points, so this scale maps a point to dpi/72 pixels, about 1.33 at 96
  // dpi.
  cairo_scale(cr, dpi_ / kPointsPerInch, dpi_ / kPointsPerInch);
  painter_->Paint(cr, page);
  cairo_destroy(cr);
  char name[32];
  // Page 7 gives page-0007.png, and the padding keeps names sorted by page up to 9999.
  std::snprintf(name, sizeof name, "page-%04d.png", page.number);
  std::string path = (std::filesystem::path(folder_) / name).string();
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  // The surface is freed before the status check, and pages_ counts only pages written
  // successfully.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw ReportError("Cannot write the preview page " + path);
  ++pages_;
}

void PngPreviewDevice::EndReport() { *notice_ << "preview: " << folder_ << '\n'; }

}  // namespace payslip::report
