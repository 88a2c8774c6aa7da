#pragma once

#include <stdexcept>

namespace payslip::run {

// A payslip run stopped before anything was built: the text is the sentence the
// error box shows ("Please input the Giro date!"); the dialog stays as it was.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace payslip::run
