/*
 * A date box stores an optional date in date_ while unbound and in the bound field otherwise.
 * SetDate writes only real changes and fires onChange, and SetFromText parses ISO text into
 * SetDate.
 */
#include "platform/ui/date_time_picker.h"

#include "platform/db/field.h"
#include "platform/ui/text_value.h"

namespace payslip::ui {

DateTimePicker::DateTimePicker(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlKind::kDateTimePicker) {}

std::optional<Date> DateTimePicker::GetDate() const {
  if (!field.Bound()) return date_;
  const db::Field* current = field.Current();
  return current == nullptr ? std::nullopt : current->AsDate();
}

void DateTimePicker::SetDate(std::optional<Date> date) {
  // Equal dates, including two empty ones, change nothing and fire no onChange.
  if (date == GetDate()) return;
  if (field.Bound()) {
    field.ForEdit().SetDate(date);
  } else {
    date_ = date;
  }
  if (onChange) onChange();
}

std::string DateTimePicker::ValueText() const {
  auto date = GetDate();
  return date ? FormatIsoDate(*date) : std::string();
}

void DateTimePicker::SetFromText(std::string_view text) {
  text = TrimTrailing(text);
  if (text.empty()) return SetDate(std::nullopt);
  // Only ten-character text reaches ParseIsoDate, so a single-digit month or day is refused before
  // parsing.
  auto date = text.size() == 10 ? ParseIsoDate(text) : std::nullopt;
  if (!date) Refuse("'" + std::string(text) + "' is not a date (YYYY-MM-DD)");
  SetDate(date);
}

}  // namespace payslip::ui
