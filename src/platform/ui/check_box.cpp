/*
 * A check box keeps its state in checked_ while unbound and in the bound field otherwise. Checked
 * reads that state, SetChecked writes it and fires onClick, and SetFromText maps words onto
 * SetChecked.
 */
#include "platform/ui/check_box.h"

#include <algorithm>
#include <cctype>

#include "platform/db/field.h"
#include "platform/ui/text_value.h"

namespace payslip::ui {

CheckBox::CheckBox(Form& owner, std::string name, std::string caption)
    : Control(owner, std::move(name), ControlKind::kCheckBox) {
  this->caption = std::move(caption);
}

bool CheckBox::Checked() const {
  if (!field.Bound()) return checked_;
  const db::Field* current = field.Current();
  // A null field reads as unchecked, so SetChecked(false) returns early and leaves the field null.
  if (current == nullptr || current->IsNull()) return false;
  if (current->DataType() == db::FieldType::kLogical) return current->AsBoolean();
  // Only text equal to valueChecked after TrimTrailing counts as checked; valueUnchecked and
  // anything else read as false.
  return TrimTrailing(current->AsText()) == valueChecked;
}

void CheckBox::SetChecked(bool checked) {
  if (Checked() == checked) return;
  if (field.Bound()) {
    db::Field& target = field.ForEdit();
    if (target.DataType() == db::FieldType::kLogical) {
      target.SetBoolean(checked);
    } else {
      target.SetText(checked ? valueChecked : valueUnchecked);
    }
  } else {
    checked_ = checked;
  }
  if (onClick) onClick();
}

std::string CheckBox::ValueText() const { return Checked() ? "T" : "F"; }

void CheckBox::SetFromText(std::string_view text) {
  std::string word(text);
  // Uppercased so that "yes", "True" and "n" are accepted.
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (word == "T" || word == "1" || word == "Y" || word == "YES" || word == "TRUE") {
    SetChecked(true);
  } else if (word == "F" || word == "0" || word == "N" || word == "NO" || word == "FALSE") {
    SetChecked(false);
  } else {
    Refuse("'" + std::string(text) + "' is not T or F");
  }
}

}  // namespace payslip::ui
