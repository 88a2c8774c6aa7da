#pragma once

#include <functional>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/field_binding.h"

namespace payslip::ui {

// A check box, optionally bound to a field that stores valueChecked / valueUnchecked
// ("T"/"F"); a logical field stores true/false. While bound, a field holding
// anything else reads as unchecked.
class CheckBox : public Control {
 public:
  CheckBox(Form& owner, std::string name, std::string caption = {});

  FieldBinding field;
  std::string valueChecked = "T";
  std::string valueUnchecked = "F";
  // Fired after every change of the checked state, by the program or a person.
  std::function<void()> onClick;

  bool Checked() const;
  // Changes the state (writing the bound field); fires onClick when it changed.
  void SetChecked(bool checked);

  // "T" or "F".
  std::string ValueText() const override;
  // "T" or "F" (also "1"/"0", "Y"/"N", "true"/"false" in any case).
  void SetFromText(std::string_view text) override;

 private:
  bool checked_ = false;
};

}  // namespace payslip::ui
