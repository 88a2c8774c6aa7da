#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/report/page.h"

using cairo_t = struct _cairo;
using cairo_surface_t = struct _cairo_surface;
using cairo_scaled_font_t = struct _cairo_scaled_font;

namespace payslip::report {

class TextShaper;

// Paints a page's items on a cairo context whose user unit is the point with the
// origin at the paper's top-left corner. Shared by the PDF and preview devices.
// Texts are gathered into one glyph run per font and colour, and rules of one
// colour and weight into one path, and drawn together: a page is a few drawing
// operations instead of one per item. Rules are drawn before texts; anything
// that must lie over gathered items (a rule over text, a picture, a background)
// draws them first, so what overlaps keeps the page's order.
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
  struct Box {
    double left, top, right, bottom;  // points
  };
  struct GlyphRun;
  cairo_surface_t* SurfaceFor(const std::shared_ptr<const ImageData>& picture);
  void PaintText(cairo_t* cr, const TextItem& text, const Page& page);
  void PaintImage(cairo_t* cr, const ImageItem& image);
  void PaintLine(cairo_t* cr, const LineItem& line);
  // Draws the gathered rules and texts when `box` overlaps gathered text (or a
  // gathered rule, with `rulesToo`); all of them when `box` is null.
  void Flush(cairo_t* cr, const Box* box, bool rulesToo = true);

  TextShaper& shaper_;
  bool keepJpegBytes_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Picture>> pictures_;
  std::vector<GlyphRun> runs_;  // kept between pages, emptied by Flush
  std::vector<Box> textBoxes_;  // where the gathered texts lie
  std::vector<Box> ruleBoxes_;  // where the gathered rules lie
  std::vector<double> rules_;   // gathered rules: x1, y1, x2, y2 in points
  LineItem ruleStyle_;          // colour and weight of the gathered rules
};

}  // namespace payslip::report
