#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/control.h"
#include "platform/ui/field_binding.h"

namespace payslip::db {
class DataSet;
}

namespace payslip::ui {

// A column of a lookup list: field, width in characters, title (the field name when empty).
struct LookupColumn {
  std::string fieldName;
  int width = 10;
  std::string title;
};

// A box whose drop-down lists the rows of a lookup data set and returns one field
// of the chosen row (lookupField, "EMP_NO"). Optionally bound to a field that
// holds the value.
class LookupCombo : public Control {
 public:
  LookupCombo(Form& owner, std::string name);

  db::DataSet* lookupTable = nullptr;
  std::string lookupField;
  std::vector<LookupColumn> selected;  // columns the drop-down shows
  ComboStyle style = ComboStyle::kDropDown;
  FieldBinding field;
  // The drop-down button is shown.
  bool showButton = true;
  // Fired when a person changes the value.
  std::function<void()> onChange;
  // Fired when a person closes the drop-down; `modified` when a row was chosen.
  std::function<void(bool modified)> onCloseUp;

  // The value in the box.
  std::string Value() const;
  // Sets the value as the program does (no events, the lookup data set stays).
  void SetValue(std::string value);
  void Clear() { SetValue({}); }

  // Moves the lookup data set to the row holding `value`; false when it has none
  // (or is closed).
  bool LocateValue(const std::string& value);

  std::string ValueText() const override { return Value(); }
  // A person picking `text` from the list (the lookup data set moves to its row)
  // or, for kDropDown, typing it. kDropDownList refuses a value the list lacks.
  // Fires onChange and onCloseUp.
  void SetFromText(std::string_view text) override;

 private:
  std::string value_;
};

}  // namespace payslip::ui
