#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/report/page.h"

using cairo_t = struct _cairo;
using cairo_surface_t = struct _cairo_surface;

namespace payslip::report {

class TextShaper;

// Paints a page's items on a cairo context whose user unit is the point with the
// origin at the paper's top-left corner. Shared by the PDF and preview devices.
class CairoPainter {
 public:
  // `keepJpegBytes`: attach JPEG pictures as their own bytes (PDF) instead of
  // decoding them to pixels (preview images).
  CairoPainter(TextShaper& shaper, bool keepJpegBytes);
  ~CairoPainter();
  CairoPainter(const CairoPainter&) = delete;
  CairoPainter& operator=(const CairoPainter&) = delete;

  void Paint(cairo_t* cr, const Page& page);

 private:
  struct Picture;
  cairo_surface_t* SurfaceFor(const std::shared_ptr<const ImageData>& picture);
  void PaintText(cairo_t* cr, const TextItem& text, const Page& page);
  void PaintImage(cairo_t* cr, const ImageItem& image);

  TextShaper& shaper_;
  bool keepJpegBytes_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Picture>> pictures_;
};

}  // namespace payslip::report
