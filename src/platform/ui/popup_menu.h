#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace payslip::ui {

class MenuItem;

// A menu that pops up at a screen point; its items are MenuItem controls.
class PopupMenu : public Control {
 public:
  PopupMenu(Form& owner, std::string name);

  // Fired before the menu shows.
  std::function<void()> onPopup;

  const std::vector<MenuItem*>& Items() const { return items_; }
  // Shows the menu at screen point (x, y) through the current UiServices; a
  // person's choice then clicks the item.
  void Popup(int x, int y);

 private:
  friend class MenuItem;
  std::vector<MenuItem*> items_;
};

// One command of a popup menu; registers itself as the menu's last item.
class MenuItem : public Control {
 public:
  MenuItem(Form& owner, std::string name, PopupMenu& menu, std::string caption = {});
  ~MenuItem() override;

  std::function<void()> onClick;

  PopupMenu& Menu() const { return menu_; }
  // The program's click: runs whether or not the item is visible or enabled.
  void Click();

 private:
  PopupMenu& menu_;
};

}  // namespace payslip::ui
