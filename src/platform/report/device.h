#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/report/page.h"

namespace payslip::report {

// What a device learns before the first page.
struct ReportInfo {
  std::string title;      // the report's name
  double paperWidth = 0;  // mm
  double paperHeight = 0;
};

// Receives a report's pages one at a time, in order; it must not keep them.
class Device {
 public:
  virtual ~Device() = default;
  virtual void BeginReport(const ReportInfo& info) { (void)info; }
  virtual void PrintPage(const Page& page) = 0;
  // The report is complete: files are closed, protected, sent.
  virtual void EndReport() {}
};

// Hands every page to several devices (a PDF and its text dump).
class TeeDevice final : public Device {
 public:
  void Add(Device& device) { devices_.push_back(&device); }
  void BeginReport(const ReportInfo& info) override {
    for (Device* device : devices_) device->BeginReport(info);
  }
  void PrintPage(const Page& page) override {
    for (Device* device : devices_) device->PrintPage(page);
  }
  void EndReport() override {
    for (Device* device : devices_) device->EndReport();
  }

 private:
  std::vector<Device*> devices_;
};

// The screen: a preview that shows the pages. Headless, the pages become PNG
// files; the desktop host implements it with a window.
class PreviewDevice : public Device {
 public:
  // Where the person finds the preview (a folder headless); printed by the host.
  virtual std::string Location() const = 0;
};

}  // namespace payslip::report
