#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/font.h"

using PangoLayout = struct _PangoLayout;
using cairo_scaled_font_t = struct _cairo_scaled_font;

namespace payslip::report {

// Size of laid-out text, millimetres.
struct TextExtent {
  double width = 0;
  double height = 0;
};

// One glyph of laid-out text, in points from the layout's top-left corner.
struct PlacedGlyph {
  unsigned long index = 0;
  std::uint16_t font = 0;  // see TextShaper::ScaledFont
  double x = 0, y = 0;
};

// Laid-out text as kept by the shaper.
struct ShapedText {
  PangoLayout* layout = nullptr;
  double width = 0, height = 0;  // logical size, points
  // True when the glyphs alone draw the text (no underline, no missing glyph);
  // otherwise the layout must be drawn by pango.
  bool plain = false;
  std::vector<PlacedGlyph> glyphs;
};

// Lays out text with pango at 72 dpi (one font point is one unit), keeping the
// layouts of strings that repeat (captions, headings) for the next page. One
// per thread, with its own font map: pango contexts and font maps are not
// shared between threads.
class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // Size of `text` in `font`; wrapped at `width` mm when `wrap`.
  TextExtent Measure(const std::string& text, const Font& font, double width, bool wrap);
  // `text` laid out, aligned in `width` mm when wrapped. Owned by the shaper
  // and valid until the next call.
  const ShapedText& Shape(const std::string& text, const Font& font, double width, bool wrap,
                          Alignment alignment);
  // The layout of `text` (as Shape).
  PangoLayout* Layout(const std::string& text, const Font& font, double width, bool wrap,
                      Alignment alignment) {
    return Shape(text, font, width, wrap, alignment).layout;
  }
  // The cairo font a PlacedGlyph names; owned by the shaper, valid for its life.
  cairo_scaled_font_t* ScaledFont(std::uint16_t font) const;

  // The family a layout font name is drawn with ("Arial" -> "Liberation Sans").
  static std::string FamilyFor(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace payslip::report
