#pragma once

#include <string>

namespace payslip::ui {

// The items of a drop-down list whose entries each have a display text and a stored value:
// what a helper that fills a list needs of it, without knowing the control.
class ItemList {
 public:
  virtual ~ItemList() = default;

  // Removes every item.
  virtual void ClearItems() = 0;
  // Appends one item.
  virtual void AddItem(std::string display, std::string stored) = 0;
  // Makes the items added since the last clear the list's entries.
  virtual void ApplyItems() = 0;
  // Selects the item at a 0-based position.
  virtual void SetItemIndex(int index) = 0;
};

}  // namespace payslip::ui
