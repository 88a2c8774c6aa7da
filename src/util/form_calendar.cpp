/*
 * Tracks the picker's shown and picked state; each showing clears the pick, and a double click
 * sets it and hides.
 */
#include "util/form_calendar.h"

namespace payslip::util {

TFormCalendar::TFormCalendar(const os::Clock& clock) : date_(clock.Today()) {}

void TFormCalendar::FormShow() {
  picked_ = false;
  visible_ = true;
}

void TFormCalendar::CalendarDblClick() {
  picked_ = true;
  visible_ = false;
}

}  // namespace payslip::util
