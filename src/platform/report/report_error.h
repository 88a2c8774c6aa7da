#pragma once

#include <stdexcept>
#include <string>

namespace payslip::report {

// Every failure of the report engine: a template that cannot be read, a device
// that cannot write, a field the data does not have. Carries the text a person sees.
class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace payslip::report
