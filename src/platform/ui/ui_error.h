#pragma once

#include <stdexcept>

namespace payslip::ui {

// A form or control driven wrongly: an unknown control name, a value the control
// cannot take, a hidden or disabled control acted on. what() names the control.
// Handlers' own errors are never turned into this type.
class UiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace payslip::ui
