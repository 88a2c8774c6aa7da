/*
 * Handles date arithmetic for payroll on std::chrono dates. A Period is a year and month that
 * converts to and from "YYYYMM" text and gives its first, 15th and last dates. The free functions
 * count working and calendar days, shift dates by days or months, and compute age. WorkingDays
 * skips Sundays and the four holidays that IsFixedHoliday matches.
 */
#include "demo/calendar.h"

#include <cstdio>

namespace payslip::demo {

namespace {

using std::chrono::sys_days;

// Matches on month and day alone, so the same four dates are off every year. The holiday check
// runs before the Saturday check in WorkingDays, so a holiday falling on a Saturday adds nothing,
// even for a six-day week.
bool IsFixedHoliday(Date date) {
  const unsigned month = static_cast<unsigned>(date.month());
  const unsigned day = static_cast<unsigned>(date.day());
  return (month == 1 && day == 1) || (month == 5 && day == 1) || (month == 8 && day == 9) ||
         (month == 12 && day == 25);
}

}  // namespace

std::string Period::Text() const {
  char text[16];
  // For example, year 2024 and month 6 give "202406".
  std::snprintf(text, sizeof text, "%04d%02d", year, month);
  return text;
}

std::optional<Period> Period::Parse(const std::string& text) {
  if (text.size() != 6) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // The digit check above means stoi cannot throw here. Then "202413" fails the month check, while
  // year 0000 is still accepted.
  Period period{std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2))};
  if (period.month < 1 || period.month > 12) return std::nullopt;
  return period;
}

Date Period::First() const { return MakeDate(year, month, 1); }

// year_month_day_last gives the month's real last day, including 29 February in leap years.
Date Period::Last() const {
  return Date{std::chrono::year_month_day_last{
      std::chrono::year{year},
      std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}}};
}

int Period::Days() const { return static_cast<int>(static_cast<unsigned>(Last().day())); }

Date Period::Middle() const { return MakeDate(year, month, 15); }

Hundredths WorkingDays(Date from, Date to, WorkWeek week) {
  Hundredths days = 0;
  // Both ends are counted. When from is after to, the loop never runs and the result is 0.
  for (sys_days day = sys_days{from}; day <= sys_days{to}; day += std::chrono::days{1}) {
    const std::chrono::weekday weekday{day};
    if (weekday == std::chrono::Sunday || IsFixedHoliday(Date{day})) continue;
    if (weekday == std::chrono::Saturday) {
      // For a Monday-to-Sunday week with no holiday, the total is 500 for kFiveDay, 550 for
      // kFiveAndHalfDay and 600 for kSixDay.
      if (week == WorkWeek::kSixDay) days += 100;
      if (week == WorkWeek::kFiveAndHalfDay) days += 50;
      continue;
    }
    days += 100;
  }
  return days;
}

int CalendarDays(Date from, Date to) {
  // The same date counts as 1 day; a to before from gives 0.
  const auto count = (sys_days{to} - sys_days{from}).count() + 1;
  return count > 0 ? static_cast<int>(count) : 0;
}

Date AddDays(Date date, int days) { return Date{sys_days{date} + std::chrono::days{days}}; }

Date AddMonths(Date date, int months) {
  // Month arithmetic keeps the day number. When that day does not exist (31 January plus one
  // month), the result is moved to the month's last day, 28 or 29 February.
  Date moved = date + std::chrono::months{months};
  if (!moved.ok()) {
    moved = Date{
        std::chrono::year_month_day_last{moved.year(), std::chrono::month_day_last{moved.month()}}};
  }
  return moved;
}

int AgeOn(Date birth, Date on) {
  int age = static_cast<int>(on.year()) - static_cast<int>(birth.year());
  // If the birthday has not yet come this year, one is taken off. Someone born on 29 February is
  // still a year short on 28 February of a non-leap year.
  if (std::chrono::month_day{on.month(), on.day()} <
      std::chrono::month_day{birth.month(), birth.day()}) {
    --age;
  }
  return age;
}

}  // namespace payslip::demo
