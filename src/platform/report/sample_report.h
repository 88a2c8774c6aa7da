#pragma once

#include <memory>
#include <string>

#include "platform/report/report.h"

namespace payslip::report {

// Writes a small company logo as a JPEG file (drawn at run time, so no picture
// file ships). Throws ReportError naming the file when it cannot be written.
void WriteSampleLogo(const std::string& path);

// A payslip-shaped report over made-up employees, one page each: address and
// logo regions, a header block, a two-column detail band of 20 lines, a group
// footer with about forty labels and rules. It lets the engine be looked at and
// measured before the payslip form exists.
class SamplePayslips {
 public:
  // Employees numbered from `firstEmployee`; `logoPath` empty: no logo.
  SamplePayslips(int employees, const std::string& logoPath, int firstEmployee = 1);
  ~SamplePayslips();
  SamplePayslips(const SamplePayslips&) = delete;
  SamplePayslips& operator=(const SamplePayslips&) = delete;

  Report& GetReport() { return *report_; }
  // Shows `employees` employees numbered from `firstEmployee` on the next run,
  // so one report can print many separate payslips.
  void SelectEmployees(int employees, int firstEmployee);

 private:
  class LinePipeline;
  std::unique_ptr<LinePipeline> pipeline_;
  std::unique_ptr<Report> report_;
};

}  // namespace payslip::report
