#pragma once

#include <stdexcept>

namespace payslip::epayslip {

// Failures of the e-payslip run, its templates, encryption, archive, pay advice
// and export steps; the text is what the person sees.
class EPayslipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace payslip::epayslip
