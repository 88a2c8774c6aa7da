#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/components.h"

namespace payslip::report {

// A container of components inside a band. An invisible region prints nothing
// and takes no height; a region that shifts relative to another keeps its
// design distance below that region's printed bottom. A region grows to hold
// its components.
class Region {
 public:
  explicit Region(std::string name) : name_(std::move(name)) {}
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

  const std::string& Name() const { return name_; }
  Band* OwnerBand() const { return band_; }

  bool visible = true;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  // Printed on one page: a band split across pages never cuts through it.
  bool keepTogether = false;
  Region* shiftRelativeTo = nullptr;
  // Called just before the region prints, so a handler can fill or hide it.
  std::function<void()> onPrint;
  std::string onPrintName;

  void SetTopInches(double inches) { top = InchesToMm(inches); }
  void SetLeftInches(double inches) { left = InchesToMm(inches); }
  void SetHeightInches(double inches) { height = InchesToMm(inches); }

  // Adds a component named `name` (positions relative to the band).
  template <class T>
  T& Add(std::string name) {
    auto component = std::make_unique<T>(std::move(name));
    T& added = *component;
    Adopt(std::move(component));
    return added;
  }
  void Adopt(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Band;
  std::string name_;
  Band* band_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Band kinds in print order on a page.
enum class BandKind {
  kPageStyle,
  kTitle,
  kHeader,
  kGroupHeader,
  kDetail,
  kGroupFooter,
  kSummary,
  kFooter
};

// A horizontal strip of the page. A static band prints at its design height; a
// dynamic one takes the height of what it prints (stretched text, shifted
// regions, hidden regions collapsing) plus its design bottom gap.
class Band {
 public:
  Band(BandKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  BandKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  void Rename(std::string name) { name_ = std::move(name); }

  bool visible = true;
  double height = 0;  // mm
  bool dynamicHeight = false;
  void SetHeightInches(double inches) { height = InchesToMm(inches); }

  // Before the band prints, once per printed band: BeforePrint, then BeforeGenerate.
  std::function<void()> beforePrint;
  std::function<void()> beforeGenerate;
  std::string beforePrintName, beforeGenerateName;

  template <class T>
  T& Add(std::string name) {
    auto component = std::make_unique<T>(std::move(name));
    T& added = *component;
    Adopt(std::move(component));
    return added;
  }
  void Adopt(std::unique_ptr<Component> component);
  Region& AddRegion(std::string name);

  // Components directly in the band (not in a region).
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<Region>>& Regions() const { return regions_; }
  // True when nothing is in the band.
  bool Empty() const { return components_.empty() && regions_.empty(); }

 private:
  BandKind kind_;
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Region>> regions_;
};

// A group: records with the same value of the break field print together, with
// a header before and a footer after; a new page per group when asked.
class Group {
 public:
  // The bands are named `headerName`/`footerName`, or after the group when empty.
  Group(std::string name, std::string breakField, Pipeline* pipeline, std::string headerName = {},
        std::string footerName = {});
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  const std::string& Name() const { return name_; }
  std::string breakField;
  Pipeline* pipeline = nullptr;  // nullptr: the report's main pipeline
  bool newPage = false;
  Band& HeaderBand() { return header_; }
  Band& FooterBand() { return footer_; }

 private:
  std::string name_;
  Band header_;
  Band footer_;
};

}  // namespace payslip::report
