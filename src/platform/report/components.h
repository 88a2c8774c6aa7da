#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/component.h"
#include "platform/report/font.h"
#include "platform/report/image_data.h"
#include "platform/types/money.h"

namespace payslip::report {

class Group;
class Pipeline;

// What every text-printing component shares: font, placement and the GetText
// event, which receives the text about to print and may replace it.
class TextComponent : public Component {
 public:
  using Component::Component;

  Font font;
  Alignment alignment = Alignment::kLeft;
  // Auto-size: the box takes the width of the text (a right-aligned box keeps
  // its right edge). With word wrap the box keeps its width and takes the
  // height of the wrapped text.
  bool autoSize = false;
  bool wordWrap = false;
  bool transparent = true;
  Color background = kWhite;  // painted when not transparent

  std::function<void(std::string& text)> onGetText;
  std::string onGetTextName;  // handler name when bound by name (templates)
};

// Fixed text.
class Label : public TextComponent {
 public:
  explicit Label(std::string name) : TextComponent(ComponentKind::kLabel, std::move(name)) {}
  std::string caption;
};

// The value of a field of a pipeline (the report's main pipeline when none is set).
class DBText : public TextComponent {
 public:
  explicit DBText(std::string name) : TextComponent(ComponentKind::kDBText, std::move(name)) {}
  Pipeline* pipeline = nullptr;
  std::string dataField;  // empty: unbound, prints nothing
  // Number pattern ("#,##0.00") or date pattern ("DD/MM/YYYY"); empty: as stored.
  std::string displayFormat;
};

// The running sum of a field over the records traversed, reset when its group
// (or the report, when none) starts again.
class DBCalc : public TextComponent {
 public:
  explicit DBCalc(std::string name) : TextComponent(ComponentKind::kDBCalc, std::move(name)) {}
  Pipeline* pipeline = nullptr;
  std::string dataField;  // empty: unbound, stays zero
  std::string displayFormat;
  Group* resetGroup = nullptr;

  // The sum so far.
  Money Value() const { return value_; }

 private:
  friend class Generator;
  Money value_;
};

// Lines of text, filled by its Print event just before it prints.
class Memo : public TextComponent {
 public:
  explicit Memo(std::string name) : TextComponent(ComponentKind::kMemo, std::move(name)) {
    wordWrap = true;
  }
  std::vector<std::string> lines;
  bool stretch = false;  // grows to hold all its lines
  std::function<void()> onPrint;
  std::string onPrintName;
};

// Values the engine knows: the print date and time, page numbers.
enum class SystemVariableType {
  kPrintDate,
  kPrintTime,
  kPrintDateTime,
  kPageNo,
  kPageCount,
  kPageNoDesc,
  kPageSetDesc
};

class SystemVariable : public TextComponent {
 public:
  explicit SystemVariable(std::string name)
      : TextComponent(ComponentKind::kSystemVariable, std::move(name)) {}
  SystemVariableType varType = SystemVariableType::kPrintDateTime;
  // Page count and "Page N of M" need the whole report laid out first.
  bool NeedsPageCount() const {
    return varType == SystemVariableType::kPageCount || varType == SystemVariableType::kPageSetDesc;
  }
};

enum class ImageAlignment { kTopLeft, kCenter };

// A picture: JPEG or PNG.
class Image : public Component {
 public:
  explicit Image(std::string name) : Component(ComponentKind::kImage, std::move(name)) {}

  // Throws ReportError naming the file when it cannot be loaded.
  void LoadFromFile(const std::string& path);
  void Clear() { picture.reset(); }
  bool Empty() const { return picture == nullptr; }

  std::shared_ptr<const ImageData> picture;
  bool stretch = false;
  bool maintainAspectRatio = true;  // when stretched
  bool transparent = false;
  bool autoSize = false;  // box takes the picture's natural size
  ImageAlignment alignment = ImageAlignment::kTopLeft;
};

enum class LineOrientation { kHorizontal, kVertical };

// A rule along the top edge (horizontal) or left edge (vertical) of its box.
class Line : public Component {
 public:
  explicit Line(std::string name) : Component(ComponentKind::kLine, std::move(name)) {}
  LineOrientation orientation = LineOrientation::kHorizontal;
  double weight = 0.75;  // points
  Color color = kBlack;
};

}  // namespace payslip::report
