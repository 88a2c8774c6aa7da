/*
 * A click runs onClick first, then passes any modalResult other than kNone to the owning form.
 */
#include "platform/ui/button.h"

namespace payslip::ui {

Button::Button(Form& owner, std::string name, std::string caption)
    : Control(owner, std::move(name), ControlKind::kButton) {
  this->caption = std::move(caption);
}

void Button::Click() {
  if (onClick) onClick();
  if (modalResult != ModalResult::kNone) Owner().SetModalResult(modalResult);
}

}  // namespace payslip::ui
