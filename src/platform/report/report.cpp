/*
 * Holds a report's fixed bands and groups and finds bands, regions, components and groups by name.
 * It binds named handlers and runs generation onto a device. Print picks the device from
 * deviceType, optionally tees a text dump, and calls PrintToDevice. PrintToDevice opens the
 * device, lets a Generator stream pages straight into it or into a spool replayed afterwards, and
 * closes it. AllBands fixes the order that every search, binding and spool check walks, so the
 * first match in print order wins.
 */
#include "platform/report/report.h"

#include <optional>

#include "platform/os/clock.h"
#include "platform/report/generator.h"
#include "platform/report/page_spool.h"
#include "platform/report/pdf_device.h"
#include "platform/report/png_preview_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/report_error.h"
#include "platform/report/text_dump_device.h"
#include "platform/report/text_shaper.h"

namespace payslip::report {
namespace {

// A function-local static is built on first use whatever the static initialisation order.
// SetPreviewDeviceFactory replaces it for every later Screen run.
PreviewDeviceFactory& PreviewFactory() {
  static PreviewDeviceFactory factory;
  return factory;
}

// Used when no page total is needed: each page reaches the device as soon as it is generated.
class DeviceSink final : public PageSink {
 public:
  explicit DeviceSink(Device& device) : device_(device) {}
  void Emit(const Page& page) override { device_.PrintPage(page); }

 private:
  Device& device_;
};

// Checks the band's own components and those of each region for a system variable that needs the
// page total.
bool NeedsPageCount(Band& band) {
  auto check = [](const std::vector<std::unique_ptr<Component>>& components) {
    for (const auto& component : components) {
      auto* variable = dynamic_cast<SystemVariable*>(component.get());
      if (variable != nullptr && variable->NeedsPageCount()) return true;
    }
    return false;
  };
  if (check(band.Components())) return true;
  for (const auto& region : band.Regions()) {
    if (check(region->Components())) return true;
  }
  return false;
}

}  // namespace

void SetPreviewDeviceFactory(PreviewDeviceFactory factory) {
  PreviewFactory() = std::move(factory);
}

Report::Report(std::string name)
    : name_(std::move(name)),
      pageStyle_(BandKind::kPageStyle, "PageStyle"),
      title_(BandKind::kTitle, "TitleBand"),
      header_(BandKind::kHeader, "HeaderBand"),
      detail_(BandKind::kDetail, "DetailBand"),
      summary_(BandKind::kSummary, "SummaryBand"),
      footer_(BandKind::kFooter, "FooterBand") {
  pageStyle_.visible = false;
}

Report::~Report() = default;

void Report::NameBands(const std::string& title, const std::string& header,
                       const std::string& detail, const std::string& footer,
                       const std::string& summary) {
  title_.Rename(title);
  header_.Rename(header);
  detail_.Rename(detail);
  footer_.Rename(footer);
  summary_.Rename(summary);
}

Group& Report::AddGroup(std::string name, std::string breakField, std::string headerName,
                        std::string footerName) {
  // Groups are held through unique_ptr, so the returned reference stays valid when later groups
  // are added.
  groups_.push_back(std::make_unique<Group>(std::move(name), std::move(breakField), nullptr,
                                            std::move(headerName), std::move(footerName)));
  return *groups_.back();
}

Pipeline* Report::FindPipeline(const std::string& name) const {
  if (mainPipeline != nullptr && mainPipeline->Name() == name) return mainPipeline;
  auto found = pipelines_.find(name);
  return found == pipelines_.end() ? nullptr : found->second;
}

std::vector<Band*> Report::AllBands() {
  // Group headers go outermost first and footers innermost first. Groups A then B give header A,
  // header B, detail, footer B, footer A.
  std::vector<Band*> bands{&pageStyle_, &title_, &header_};
  for (auto& group : groups_) bands.push_back(&group->HeaderBand());
  bands.push_back(&detail_);
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
    bands.push_back(&(*it)->FooterBand());
  }
  bands.push_back(&summary_);
  bands.push_back(&footer_);
  return bands;
}

Component* Report::FindComponent(const std::string& name) const {
  // AllBands is non-const but only collects pointers. Each band's own components are searched
  // before its regions' components.
  for (Band* band : const_cast<Report*>(this)->AllBands()) {
    for (const auto& component : band->Components()) {
      if (component->Name() == name) return component.get();
    }
    for (const auto& region : band->Regions()) {
      for (const auto& component : region->Components()) {
        if (component->Name() == name) return component.get();
      }
    }
  }
  return nullptr;
}

Region* Report::FindRegion(const std::string& name) const {
  for (Band* band : const_cast<Report*>(this)->AllBands()) {
    for (const auto& region : band->Regions()) {
      if (region->Name() == name) return region.get();
    }
  }
  return nullptr;
}

Band* Report::FindBand(const std::string& name) {
  for (Band* band : AllBands()) {
    if (band->Name() == name) return band;
  }
  return nullptr;
}

Group* Report::FindGroup(const std::string& name) const {
  for (const auto& group : groups_) {
    if (group->Name() == name) return group.get();
  }
  return nullptr;
}

void Report::BindHandlers() {
  // An empty handler name leaves the target as it was, and a name that is not published throws.
  auto notify = [&](const std::string& handler, std::function<void()>& target) {
    if (handler.empty()) return;
    auto found = handlers.notify.find(handler);
    if (found == handlers.notify.end()) throw ReportError("Handler " + handler + " not found");
    target = found->second;
  };
  auto bindComponent = [&](Component& component) {
    if (auto* text = dynamic_cast<TextComponent*>(&component);
        text && !text->onGetTextName.empty()) {
      auto found = handlers.getText.find(text->onGetTextName);
      if (found == handlers.getText.end()) {
        throw ReportError("Handler " + text->onGetTextName + " not found");
      }
      text->onGetText = found->second;
    }
    if (auto* memo = dynamic_cast<Memo*>(&component)) notify(memo->onPrintName, memo->onPrint);
  };
  notify(beforePrintName, beforePrint);
  for (Band* band : AllBands()) {
    notify(band->beforePrintName, band->beforePrint);
    notify(band->beforeGenerateName, band->beforeGenerate);
    for (const auto& component : band->Components()) bindComponent(*component);
    for (const auto& region : band->Regions()) {
      notify(region->onPrintName, region->onPrint);
      for (const auto& component : region->Components()) bindComponent(*component);
    }
  }
}

void Report::PrintToDevice(Device& device, TextShaper* lentShaper) {
  os::SystemClock systemClock;
  // The system clock lives on the stack for the whole run, so useClock never outlives it.
  const os::Clock& useClock = clock != nullptr ? *clock : systemClock;
  std::optional<TextShaper> ownShaper;
  // Without a lent shaper each run builds and discards its own, losing text laid out in earlier
  // runs.
  if (lentShaper == nullptr) ownShaper.emplace();
  TextShaper& shaper = lentShaper != nullptr ? *lentShaper : *ownShaper;
  bool spool = twoPass;
  // Spooling is chosen when twoPass is set or any band prints a page-count variable. The spool
  // holds all pages until Run returns the total.
  for (Band* band : AllBands()) spool = spool || NeedsPageCount(*band);

  // Opening the device first means a device that cannot start, such as a missing printer, throws
  // before any Generator or event runs.
  device.BeginReport({name_, paper.width, paper.height});
  if (spool) {
    PageSpool pages;
    Generator generator(*this, pages, shaper, useClock);
    // Replay reaches the device only after every page exists, so "Page N of M" can be filled in.
    pageCount_ = generator.Run();
    pages.Replay(device);
  } else {
    DeviceSink sink(device);
    Generator generator(*this, sink, shaper, useClock);
    pageCount_ = generator.Run();
  }
  // EndReport is reached only when generation did not throw.
  device.EndReport();
}

void Report::Print() {
  std::unique_ptr<Device> device;
  if (deviceType == "PDF") {
    if (textFileName.empty()) throw ReportError("No file name for the PDF device");
    device = std::make_unique<PdfDevice>(textFileName, pdfSettings);
  } else if (deviceType == "Printer") {
    device = std::make_unique<PrinterDevice>(printerName);
  } else if (deviceType == "Screen") {
    // Without a preview window (headless, or a host that declines) the pages
    // become PNG files in a fresh folder, whose path goes to standard error.
    if (PreviewFactory()) device = PreviewFactory()(*this);
    // An empty factory, or one that returns nullptr, leaves the run on the PNG preview.
    if (device == nullptr) {
      device = std::make_unique<PngPreviewDevice>(PngPreviewDevice::FreshFolder(name_));
    }
  } else {
    throw ReportError("Unknown device type " + deviceType);
  }
  if (textDumpFileName.empty()) {
    PrintToDevice(*device);
    return;
  }
  // The dump and the tee live on the stack, so both exist until the whole run through the tee has
  // finished.
  TextDumpDevice dump(textDumpFileName);
  TeeDevice both;
  both.Add(*device);
  both.Add(dump);
  PrintToDevice(both);
}

}  // namespace payslip::report
