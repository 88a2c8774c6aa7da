#pragma once

#include <optional>

#include "platform/types/date_time.h"
#include "platform/ui/button.h"
#include "platform/ui/date_time_picker.h"
#include "platform/ui/form.h"

namespace payslip::query {

// The calendar the value picker shows for a date field ("Calendar"): a month
// calendar starting on `start`; OK takes its date.
class TFormCalendar : public ui::Form {
 public:
  explicit TFormCalendar(Date start);

  ui::DateTimePicker MonthCalendar1{*this, "MonthCalendar1"};
  ui::Button BtnOK{*this, "BtnOK", "OK"};
  ui::Button BtnCancel{*this, "BtnCancel", "Cancel"};

  // Shows the calendar modally; the date when it ended with OK on a date.
  std::optional<Date> Execute();
};

}  // namespace payslip::query
