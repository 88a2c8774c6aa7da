/*
 * Sets the back-pointers that tie components and regions to their owners. Each Adopt overwrites
 * them, and a region's components take the region's band, which AddRegion sets before returning.
 */
#include "platform/report/band.h"

namespace payslip::report {

void Region::Adopt(std::unique_ptr<Component> component) {
  component->band_ = band_;
  component->region_ = this;
  components_.push_back(std::move(component));
}

void Band::Adopt(std::unique_ptr<Component> component) {
  component->band_ = this;
  component->region_ = nullptr;
  components_.push_back(std::move(component));
}

Region& Band::AddRegion(std::string name) {
  auto region = std::make_unique<Region>(std::move(name));
  region->band_ = this;
  regions_.push_back(std::move(region));
  return *regions_.back();
}

// name_ is declared before header_ and footer_, so it is already set when their default names are
// built: a group "Dept" gives DeptHeader and DeptFooter.
Group::Group(std::string name, std::string field, Pipeline* source, std::string headerName,
             std::string footerName)
    : breakField(std::move(field)),
      pipeline(source),
      name_(std::move(name)),
      header_(BandKind::kGroupHeader, headerName.empty() ? name_ + "Header" : headerName),
      footer_(BandKind::kGroupFooter, footerName.empty() ? name_ + "Footer" : footerName) {}

}  // namespace payslip::report
