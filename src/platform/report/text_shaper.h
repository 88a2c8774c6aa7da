#pragma once

#include <memory>
#include <string>

#include "platform/report/font.h"

using PangoLayout = struct _PangoLayout;

namespace payslip::report {

// Size of laid-out text, millimetres.
struct TextExtent {
  double width = 0;
  double height = 0;
};

// Lays out text with pango at 72 dpi (one font point is one unit), keeping the
// layouts of strings that repeat (captions, headings) for the next page. One
// per thread: pango contexts are not shared between threads.
class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // Size of `text` in `font`; wrapped at `width` mm when `wrap`.
  TextExtent Measure(const std::string& text, const Font& font, double width, bool wrap);
  // The layout of `text`, aligned in `width` mm when wrapped. Owned by the
  // shaper and valid until the next call.
  PangoLayout* Layout(const std::string& text, const Font& font, double width, bool wrap,
                      Alignment alignment);

  // The family a layout font name is drawn with ("Arial" -> "Liberation Sans").
  static std::string FamilyFor(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace payslip::report
