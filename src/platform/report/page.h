#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/report/components.h"
#include "platform/report/font.h"
#include "platform/report/image_data.h"

namespace payslip::report {

// Texts whose words are known only once every page is laid out.
enum class DeferredText { kNone, kPageCount, kPageSetDesc };

// Positions of printed items are millimetres from the paper's top-left corner.
struct TextItem {
  std::string band;
  std::string component;
  double x = 0, y = 0, width = 0, height = 0;
  std::string text;
  Font font;
  Alignment alignment = Alignment::kLeft;
  bool wordWrap = false;
  bool opaque = false;
  Color background = kWhite;
  DeferredText deferred = DeferredText::kNone;
};

struct LineItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double weight = 0.75;  // points
  Color color = kBlack;
};

struct ImageItem {
  double x = 0, y = 0, width = 0, height = 0;
  std::shared_ptr<const ImageData> picture;
  bool stretch = false;
  bool maintainAspectRatio = true;
  bool center = false;
};

using PageItem = std::variant<TextItem, LineItem, ImageItem>;

// One generated page, handed to a device and then dropped.
struct Page {
  int number = 0;                // 1-based
  int count = 0;                 // pages of the report; 0 while unknown (one-pass reports)
  double width = 0, height = 0;  // paper, mm
  std::vector<PageItem> items;
};

// Text of a system variable that waited for the page count.
std::string DeferredTextFor(DeferredText kind, int pageNumber, int pageCount);

}  // namespace payslip::report
