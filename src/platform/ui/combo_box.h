#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/field_binding.h"
#include "platform/ui/item_list.h"

namespace payslip::ui {

// One entry of a drop-down list: what it shows and what it stores.
struct ComboItem {
  std::string display;
  std::string stored;
  bool operator==(const ComboItem&) const = default;
};

// kDropDown also takes typed text; kDropDownList only its items.
enum class ComboStyle { kDropDown, kDropDownList };

// A drop-down list whose items each have a display text and a stored value,
// optionally bound to a field that holds the stored value. Its value is the chosen
// item's stored value, or the typed text when no item matches.
class ComboBox : public Control, public ItemList {
 public:
  ComboBox(Form& owner, std::string name);

  ComboStyle style = ComboStyle::kDropDown;
  FieldBinding field;
  // Fired when a person changes the choice (not when the program does).
  std::function<void()> onChange;
  // Fired when a person closes the drop-down after choosing.
  std::function<void()> onCloseUp;

  const std::vector<ComboItem>& Items() const { return items_; }
  // Replaces the items; the value stays (an unbound box keeps its text).
  void SetItems(std::vector<ComboItem> items);
  // Items whose display text is also their stored value.
  void SetItemTexts(const std::vector<std::string>& texts);

  // Index of the item whose stored value is the value, -1 when none.
  int ItemIndex() const;
  // Chooses item `index` (-1 clears the value). A UiError when out of range.
  void SetItemIndex(int index) override;
  // The shown text: the chosen item's display text, or the typed text.
  std::string Text() const;
  // The stored value.
  std::string Value() const;
  // Sets the stored value as the program does (no events).
  void SetValue(std::string value);

  // ItemList: items are collected and take effect together.
  void ClearItems() override;
  void AddItem(std::string display, std::string stored) override;
  void ApplyItems() override;

  std::string ValueText() const override { return Value(); }
  // A stored value, else a display text; typed text only for kDropDown. Fires
  // onChange and onCloseUp.
  void SetFromText(std::string_view text) override;

 private:
  std::vector<ComboItem> items_;
  std::vector<ComboItem> pending_;
  std::string value_;
};

}  // namespace payslip::ui
