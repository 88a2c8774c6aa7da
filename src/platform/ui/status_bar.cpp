/*
 * A status bar control with no behavior of its own beyond its kind. Its panels are set directly.
 */
#include "platform/ui/status_bar.h"

namespace payslip::ui {

StatusBar::StatusBar(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::kStatusBar) {}

}  // namespace payslip::ui
