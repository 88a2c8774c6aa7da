#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/report/report.h"
#include "platform/report/text_dump_device.h"

namespace payslip::run {

// The screen preview as the tests read it: each report's text dump, by name, in
// the order they were shown.
class DumpedPreviews {
 public:
  DumpedPreviews() {
    report::SetPreviewDeviceFactory([this](report::Report& report) {
      order.push_back(report.Name());
      return std::make_unique<Dump>(dumps[report.Name()]);
    });
  }
  ~DumpedPreviews() { report::SetPreviewDeviceFactory({}); }

  std::vector<std::string> order;
  std::map<std::string, std::ostringstream> dumps;

 private:
  class Dump final : public report::PreviewDevice {
   public:
    explicit Dump(std::ostream& out) : dump_(out) {}
    std::string Location() const override { return "dump"; }
    void PrintPage(const report::Page& page) override { dump_.PrintPage(page); }
    void EndReport() override { dump_.EndReport(); }

   private:
    report::TextDumpDevice dump_;
  };
};

}  // namespace payslip::run
