#pragma once

#include <stdexcept>
#include <string>

namespace payslip::lines {

// A failure of the line builder that a person sees, with the system's own text.
class LineBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace payslip::lines
