/*
 * A combo box holds its items in items_ and its value in value_ or in the bound field. The
 * ItemList calls stage items in pending_ until ApplyItems replaces items_. SetFromText maps a
 * person's text onto an item and fires both events, while SetValue and SetItemIndex change the
 * value silently.
 */
#include "platform/ui/combo_box.h"

#include "platform/db/field.h"
#include "platform/ui/text_value.h"

namespace payslip::ui {

ComboBox::ComboBox(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::kComboBox) {}

void ComboBox::SetItems(std::vector<ComboItem> items) { items_ = std::move(items); }

void ComboBox::SetItemTexts(const std::vector<std::string>& texts) {
  items_.clear();
  for (const auto& text : texts) items_.push_back({text, text});
}

std::string ComboBox::Value() const {
  if (!field.Bound()) return value_;
  const db::Field* current = field.Current();
  return current == nullptr ? std::string() : std::string(TrimTrailing(current->AsText()));
}

void ComboBox::SetValue(std::string value) {
  if (!field.Bound()) {
    value_ = std::move(value);
  } else if (value != Value()) {
    field.ForEdit().SetText(value);
  }
}

int ComboBox::ItemIndex() const {
  const std::string value = Value();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    // When several items share a stored value, the first match wins.
    if (items_[i].stored == value) return i;
  }
  return -1;
}

void ComboBox::SetItemIndex(int index) {
  // -1 is allowed and clears the value; with three items, 5 is refused with "(0 to 2)".
  if (index < -1 || index >= static_cast<int>(items_.size())) {
    Refuse(std::to_string(index) + " is not an item index (0 to " +
           std::to_string(static_cast<int>(items_.size()) - 1) + ")");
  }
  SetValue(index < 0 ? std::string() : items_[index].stored);
}

std::string ComboBox::Text() const {
  const int index = ItemIndex();
  return index >= 0 ? items_[index].display : Value();
}

// Only the staged list is cleared; items_ stays until ApplyItems.
void ComboBox::ClearItems() { pending_.clear(); }

void ComboBox::AddItem(std::string display, std::string stored) {
  pending_.push_back({std::move(display), std::move(stored)});
}

void ComboBox::ApplyItems() {
  items_ = std::move(pending_);
  pending_.clear();
}

void ComboBox::SetFromText(std::string_view text) {
  const ComboItem* chosen = nullptr;
  for (const auto& item : items_) {
    if (item.stored == text) {
      chosen = &item;
      break;
    }
  }
  if (chosen == nullptr) {
    for (const auto& item : items_) {
      // Tried only after no stored value matched; "&Monthly" also matches "Monthly".
      if (item.display == text || DisplayCaption(item.display) == text) {
        chosen = &item;
        break;
      }
    }
  }
  if (chosen != nullptr) {
    SetValue(chosen->stored);
  } else if (style == ComboStyle::kDropDown) {
    SetValue(std::string(text));
  } else {
    std::string listed;
    for (const auto& item : items_) {
      if (!listed.empty()) listed += ", ";
      // Each item is listed by its stored value, followed by its display text in parentheses when
      // the two differ: "M (Monthly)".
      listed += item.stored == item.display ? item.stored : item.stored + " (" + item.display + ")";
    }
    Refuse("'" + std::string(text) + "' is not one of its items: " + listed);
  }
  // Fired after any accepted text, even when the value did not change; refused text throws before
  // reaching this point.
  if (onChange) onChange();
  if (onCloseUp) onCloseUp();
}

}  // namespace payslip::ui
