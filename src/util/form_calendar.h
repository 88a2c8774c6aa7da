#pragma once

#include <string>

#include "platform/os/clock.h"
#include "platform/types/date_time.h"

namespace payslip::util {

// The date picker: one month calendar. The caller shows it modally and, once it is
// closed, reads Picked() and, when set, CalendarDate().
class TFormCalendar {
 public:
  // The calendar starts on the clock's current date.
  explicit TFormCalendar(const os::Clock& clock);

  // "Calendar".
  const std::string& Caption() const { return caption_; }
  // The date the calendar shows.
  Date CalendarDate() const { return date_; }
  // Moves the calendar to `date`, as a person browsing it does.
  void SetCalendarDate(Date date) { date_ = date; }
  // True when the last showing ended with a double click on the calendar.
  bool Picked() const { return picked_; }
  // True while the window is shown.
  bool Visible() const { return visible_; }

  // Shows the window; every showing starts unpicked.
  void FormShow();
  // A double click on the calendar picks its date and closes the window.
  void CalendarDblClick();
  // Closes the window without picking.
  void Close() { visible_ = false; }

 private:
  std::string caption_ = "Calendar";
  Date date_;
  bool picked_ = false;
  bool visible_ = false;
};

}  // namespace payslip::util
