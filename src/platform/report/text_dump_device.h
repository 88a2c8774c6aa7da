#pragma once

#include <fstream>
#include <ostream>
#include <string>

#include "platform/report/device.h"

namespace payslip::report {

// Writes one line per printed text, deterministic so that tests compare dumps:
// "page<TAB>band<TAB>component<TAB>x<TAB>y<TAB>text", x and y in mm with two
// decimals, line breaks inside a text written as "\n".
class TextDumpDevice final : public Device {
 public:
  // Writes to `out`, which must outlive the device.
  explicit TextDumpDevice(std::ostream& out) : out_(&out) {}
  // Writes to the file `path` (replaced). Throws ReportError naming it when it cannot.
  explicit TextDumpDevice(const std::string& path);

  void PrintPage(const Page& page) override;
  void EndReport() override;

 private:
  std::ofstream file_;
  std::ostream* out_;
  std::string path_;
};

}  // namespace payslip::report
