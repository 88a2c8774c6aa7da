#pragma once

#include <string>

#include "platform/report/units.h"

namespace payslip::report {

class Band;
class Region;

enum class ComponentKind { kLabel, kDBText, kDBCalc, kMemo, kImage, kLine, kSystemVariable };

// A printable element of a band or region. Positions are in millimetres from
// the band's top-left corner (children of a region too: a region's shift moves
// them with it). The Inches setters serve the form, which positions in inches.
class Component {
 public:
  Component(ComponentKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  ComponentKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  // The band that holds it, and the region when it sits in one (else nullptr).
  Band* OwnerBand() const { return band_; }
  Region* OwnerRegion() const { return region_; }

  bool visible = true;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  void SetLeftInches(double inches) { left = InchesToMm(inches); }
  void SetTopInches(double inches) { top = InchesToMm(inches); }
  void SetWidthInches(double inches) { width = InchesToMm(inches); }
  void SetHeightInches(double inches) { height = InchesToMm(inches); }

 private:
  friend class Band;
  friend class Region;
  ComponentKind kind_;
  std::string name_;
  Band* band_ = nullptr;
  Region* region_ = nullptr;
};

}  // namespace payslip::report
