/*
 * Holds a lookup box's value in value_ or, when bound, in the current record's field, and moves
 * the lookup data set to the row matching a value.
 */
#include "platform/ui/lookup_combo.h"

#include "platform/db/data_set.h"
#include "platform/db/field.h"
#include "platform/ui/text_value.h"

namespace payslip::ui {

LookupCombo::LookupCombo(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::kLookupCombo) {}

std::string LookupCombo::Value() const {
  if (!field.Bound()) return value_;
  const db::Field* current = field.Current();
  return current == nullptr ? std::string() : std::string(TrimTrailing(current->AsText()));
}

void LookupCombo::SetValue(std::string value) {
  if (!field.Bound()) {
    value_ = std::move(value);
  } else if (value != Value()) {
    field.ForEdit().SetText(value);
  }
}

bool LookupCombo::LocateValue(const std::string& value) {
  if (lookupTable == nullptr || !lookupTable->Active() || lookupField.empty()) return false;
  return lookupTable->Locate({{lookupField, db::Value(value)}});
}

void LookupCombo::SetFromText(std::string_view text) {
  const std::string value(text);
  const bool found = LocateValue(value);
  // The refusal raises before SetValue, so nothing changes; kDropDown keeps a typed value the list
  // lacks.
  if (!found && style == ComboStyle::kDropDownList) {
    Refuse("'" + value + "' is not in its list");
  }
  SetValue(value);
  if (onChange) onChange();
  // Only a row chosen from the drop-down closes it up; a typed value waits for the exit.
  if (found && onCloseUp) onCloseUp(true);
}

}  // namespace payslip::ui
