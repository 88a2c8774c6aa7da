/*
 * Popup menus and their items. Each MenuItem adds itself to its menu's item list when built and
 * erases itself when destroyed, so the list follows item lifetimes. Popup fires onPopup before it
 * hands the menu to the installed UI services.
 */
#include "platform/ui/popup_menu.h"

#include <algorithm>

#include "platform/ui/ui_services.h"

namespace payslip::ui {

PopupMenu::PopupMenu(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::kPopupMenu) {}

void PopupMenu::Popup(int x, int y) {
  if (onPopup) onPopup();
  Ui().Popup(*this, x, y);
}

MenuItem::MenuItem(Form& owner, std::string name, PopupMenu& menu, std::string caption)
    : Control(owner, std::move(name), ControlKind::kMenuItem), menu_(menu) {
  this->caption = std::move(caption);
  parent = &menu;
  menu_.items_.push_back(this);
}

// Erasing by pointer keeps a destroyed item out of the menu's list.
MenuItem::~MenuItem() { std::erase(menu_.items_, this); }

void MenuItem::Click() {
  if (onClick) onClick();
}

}  // namespace payslip::ui
