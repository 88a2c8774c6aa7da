/*
 * Drives the TFormCalendar date picker with a fixed clock. The form starts on the clock's date,
 * and a double click on the calendar records a pick and hides the form. Closing it any other way
 * leaves nothing picked. FormShow clears the pick each time the form is shown, so Picked must be
 * read after the form hides and before it is shown again.
 */
#include "util/form_calendar.h"

#include <gtest/gtest.h>

namespace payslip::util {
namespace {

using std::chrono::day;
using std::chrono::year;

// A fixed morning, so the starting date does not depend on the day the tests run.
const os::LocalDateTime kMorning{year(2024) / std::chrono::June / day(28), TimeOfDay{9, 15, 0}};

TEST(TFormCalendar, StartsOnTheClocksDate) {
  const os::FixedClock clock(kMorning);
  const TFormCalendar form(clock);
  EXPECT_EQ(form.Caption(), "Calendar");
  EXPECT_EQ(form.CalendarDate(), kMorning.date);
  EXPECT_FALSE(form.Picked());
}

TEST(TFormCalendar, DoubleClickPicksTheDateAndCloses) {
  const os::FixedClock clock(kMorning);
  TFormCalendar form(clock);
  form.FormShow();
  ASSERT_TRUE(form.Visible());
  form.SetCalendarDate(year(2024) / std::chrono::July / day(5));
  form.CalendarDblClick();

  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(form.Picked());
  EXPECT_EQ(form.CalendarDate(), year(2024) / std::chrono::July / day(5));
}

TEST(TFormCalendar, ClosingOtherwisePicksNothing) {
  const os::FixedClock clock(kMorning);
  TFormCalendar form(clock);
  form.FormShow();
  form.Close();
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Picked());
}

TEST(TFormCalendar, EveryShowingStartsUnpicked) {
  const os::FixedClock clock(kMorning);
  TFormCalendar form(clock);
  form.FormShow();
  form.CalendarDblClick();
  // Showing the form again after a pick resets Picked to false.
  form.FormShow();
  EXPECT_FALSE(form.Picked());
}

}  // namespace
}  // namespace payslip::util
