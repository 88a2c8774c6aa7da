#pragma once

#include <stdexcept>

namespace payslip::util {

// Every failure of the date, period, text, number and decipher helpers; what() is the
// text a person sees.
class UtilError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace payslip::util
