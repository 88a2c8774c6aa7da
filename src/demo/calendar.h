#pragma once

#include <optional>
#include <string>

#include "demo/cents.h"
#include "platform/types/date_time.h"

namespace payslip::demo {

// A pay period: one calendar month.
struct Period {
  int year = 2024;
  int month = 6;

  // "YYYYMM".
  std::string Text() const;
  // Parses "YYYYMM" with a month 01..12; nullopt for anything else.
  static std::optional<Period> Parse(const std::string& text);
  Date First() const;
  Date Last() const;
  int Days() const;
  // The 15th, where the mid-month advance is cut off.
  Date Middle() const;
  bool operator==(const Period&) const = default;
};

// How many days a week an employee works: Monday to Friday, plus half a
// Saturday, or plus the whole Saturday.
enum class WorkWeek { kFiveDay, kFiveAndHalfDay, kSixDay };

// Working days from `from` to `to` (both included), in hundredths. Sundays and
// the fixed-date public holidays (New Year's Day, Labour Day, National Day,
// Christmas) are off.
Hundredths WorkingDays(Date from, Date to, WorkWeek week);

// Days between two dates, `to` included when it is not before `from`; otherwise 0.
int CalendarDays(Date from, Date to);

Date AddDays(Date date, int days);
Date AddMonths(Date date, int months);

// Whole years from `birth` to `on`.
int AgeOn(Date birth, Date on);

inline Date MakeDate(int year, int month, int day) {
  return Date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
              std::chrono::day{static_cast<unsigned>(day)}};
}

}  // namespace payslip::demo
