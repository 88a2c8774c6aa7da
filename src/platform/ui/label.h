#pragma once

#include "platform/ui/control.h"

namespace payslip::ui {

// Static text: the caption.
class Label : public Control {
 public:
  Label(Form& owner, std::string name, std::string caption = {});
};

// A container that shows or hides the controls whose parent it is; its caption is
// shown inside it when not empty.
class Panel : public Control {
 public:
  Panel(Form& owner, std::string name, std::string caption = {});
};

}  // namespace payslip::ui
