#pragma once

#include <functional>
#include <optional>

#include "platform/types/date_time.h"
#include "platform/ui/control.h"
#include "platform/ui/field_binding.h"

namespace payslip::ui {

// A date box that may be empty, optionally bound to a date field.
class DateTimePicker : public Control {
 public:
  DateTimePicker(Form& owner, std::string name);

  FieldBinding field;
  // Fired after every change of the date, by the program or a person.
  std::function<void()> onChange;

  std::optional<Date> GetDate() const;
  void SetDate(std::optional<Date> date);
  bool Empty() const { return !GetDate().has_value(); }

  // "YYYY-MM-DD", empty when no date.
  std::string ValueText() const override;
  // "YYYY-MM-DD", or empty text to clear.
  void SetFromText(std::string_view text) override;

 private:
  std::optional<Date> date_;
};

}  // namespace payslip::ui
