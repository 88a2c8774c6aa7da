#pragma once

#include <memory>
#include <string>

#include "platform/report/report.h"

namespace payslip::demo {

// A payslip-shaped report over made-up employees, one page each: address and
// logo regions, a header block, a two-column detail band of 20 lines, a group
// footer with about forty labels and rules. It lets the engine be looked at and
// measured before the payslip form exists, and shows it in the demo (render-sample).
class SamplePayslips {
 public:
  // Employees numbered from `firstEmployee`; `logoPath` empty: no logo.
  SamplePayslips(int employees, const std::string& logoPath, int firstEmployee = 1);
  ~SamplePayslips();
  SamplePayslips(const SamplePayslips&) = delete;
  SamplePayslips& operator=(const SamplePayslips&) = delete;

  report::Report& GetReport() { return *report_; }
  // Shows `employees` employees numbered from `firstEmployee` on the next run,
  // so one report can print many separate payslips.
  void SelectEmployees(int employees, int firstEmployee);

 private:
  class LinePipeline;
  std::unique_ptr<LinePipeline> pipeline_;
  std::unique_ptr<report::Report> report_;
};

}  // namespace payslip::demo
