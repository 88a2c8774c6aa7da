/*
 * Builds Label and Panel controls: each passes owner, name and its own kind to Control and keeps
 * the given caption.
 */
#include "platform/ui/label.h"

namespace payslip::ui {

Label::Label(Form& owner, std::string name, std::string caption)
    : Control(owner, std::move(name), ControlKind::kLabel) {
  this->caption = std::move(caption);
}

Panel::Panel(Form& owner, std::string name, std::string caption)
    : Control(owner, std::move(name), ControlKind::kPanel) {
  this->caption = std::move(caption);
}

}  // namespace payslip::ui
