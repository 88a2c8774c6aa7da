#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/field_binding.h"

namespace payslip::ui {

// A group of radio buttons with at most one chosen (item index -1: none). Bound to
// a field, the chosen item is the one whose stored value the field holds (values,
// or the captions when no values are given); any other field value chooses none.
class RadioGroup : public Control {
 public:
  RadioGroup(Form& owner, std::string name, std::string caption = {});

  std::vector<std::string> items;   // captions, in order
  std::vector<std::string> values;  // stored values, parallel to items
  FieldBinding field;
  // Fired after every change of the chosen item, by the program or a person.
  std::function<void()> onClick;

  int ItemIndex() const;
  // Chooses item `index` (-1: none), writing the bound field; fires onClick when the
  // choice changed. A UiError when `index` is outside the items.
  void SetItemIndex(int index);
  // The stored value of item `index` (its caption when no values are given).
  std::string ValueOf(int index) const;

  // The item index as decimal text, "-1" when none.
  std::string ValueText() const override;
  // An item index ("4") or an item's caption as shown ("Mid & End Month").
  void SetFromText(std::string_view text) override;

 private:
  int itemIndex_ = -1;
};

}  // namespace payslip::ui
