#pragma once

#include <functional>

#include "platform/ui/control.h"
#include "platform/ui/form.h"

namespace payslip::ui {

// A push button. A result other than kNone closes a modal form with that result
// after onClick has run.
class Button : public Control {
 public:
  Button(Form& owner, std::string name, std::string caption = {});

  std::function<void()> onClick;
  ModalResult modalResult = ModalResult::kNone;

  // The program's click: runs whether or not the button is visible or enabled.
  void Click();
};

}  // namespace payslip::ui
