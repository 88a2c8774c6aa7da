#pragma once

#include <charconv>
#include <optional>
#include <string>

#include "platform/report/band.h"
#include "platform/report/components.h"

// Small builders of the payslip layout: a text placed by its box in millimetres.
namespace payslip::slip::layout {

// Where a text goes: its box and font.
struct Box {
  double left = 0;
  double top = 0;
  double width = 20;
  double height = 3.7;
  double size = 8;
  bool bold = false;
  report::Alignment alignment = report::Alignment::kLeft;
};

// A box whose text ends at `right` (right-aligned).
inline Box EndingAt(double right, double top, double width, double size = 8, bool bold = false) {
  return Box{right - width, top, width, 3.7, size, bold, report::Alignment::kRight};
}

template <class T>
void Place(T& text, const Box& box) {
  text.left = box.left;
  text.top = box.top;
  text.width = box.width;
  text.height = box.height;
  text.font.name = "Arial";
  text.font.size = box.size;
  text.font.bold = box.bold;
  text.alignment = box.alignment;
}

// A label in `owner` (a band or a region).
template <class Owner>
report::Label* AddLabel(Owner& owner, const std::string& name, const std::string& caption,
                        const Box& box) {
  auto& label = owner.template Add<report::Label>(name);
  label.caption = caption;
  Place(label, box);
  return &label;
}

// A data text of `field` in `owner`.
template <class Owner>
report::DBText* AddDBText(Owner& owner, const std::string& name, const std::string& field,
                          const Box& box) {
  auto& text = owner.template Add<report::DBText>(name);
  text.dataField = field;
  Place(text, box);
  return &text;
}

// A rule: horizontal from (left, top) `length` long, or vertical down from it.
template <class Owner>
report::Line* AddLine(Owner& owner, const std::string& name, double left, double top, double length,
                      report::LineOrientation orientation) {
  auto& line = owner.template Add<report::Line>(name);
  line.orientation = orientation;
  line.left = left;
  line.top = top;
  if (orientation == report::LineOrientation::kHorizontal) {
    line.width = length;
    line.height = 0.5;
  } else {
    line.width = 0.5;
    line.height = length;
  }
  return &line;
}

// A region of `band` placed at (left, top), `width` by `height` millimetres, below
// `shiftBelow` when given.
inline report::Region* AddRegion(report::Band& band, const std::string& name, double left,
                                 double top, double width, double height,
                                 report::Region* shiftBelow = nullptr) {
  report::Region& region = band.AddRegion(name);
  region.left = left;
  region.top = top;
  region.width = width;
  region.height = height;
  region.shiftRelativeTo = shiftBelow;
  return &region;
}

// The whole of `text`, blanks around it aside, as a number; nothing when it is not
// one (a layout setting such as a left position in inches).
inline std::optional<double> Number(const std::string& text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  std::size_t end = text.find_last_not_of(' ') + 1;
  double value = 0;
  auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
  if (error != std::errc() || stop != text.data() + end) return std::nullopt;
  return value;
}

}  // namespace payslip::slip::layout
