/*
 * Calendar helpers over std::chrono dates. They cover the Gregorian leap-year and month-length
 * rules and build a date from month, year and day, where day 0 means the month's last day. They
 * also read the month and year back, step back whole months to a month end, and give English month
 * names. Bad months and dates throw UtilError, while the name lookups give empty text instead.
 */
#include "util/calendar.h"

#include "util/util_error.h"

namespace payslip::util {
namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

constexpr const char* kMonthAbbrevs[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int year, int month) {
  if (month < 1 || month > 12) throw UtilError("Invalid month " + std::to_string(month));
  // February gains a day only in a leap year: MonthLength(2024, 2) is 29 and MonthLength(1900, 2)
  // is 28.
  return kMonthLengths[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
}

Date DateOfParts(int month, int year, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) {
    throw UtilError("Invalid argument to date encode");
  }
  const int length = MonthLength(year, month);
  // Day 0 becomes the month's length before the range check, so DateOfParts(2, 2023, 0) gives 28
  // February 2023.
  if (day == 0) day = length;
  if (day < 1 || day > length) throw UtilError("Invalid argument to date encode");
  return Date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
              std::chrono::day(static_cast<unsigned>(day))};
}

int MonthOfDate(Date date) { return static_cast<int>(static_cast<unsigned>(date.month())); }

int YearOfDate(Date date) { return static_cast<int>(date.year()); }

Date EndOfMonthsBack(int count, Date date) {
  // year_month arithmetic carries across years, and std::chrono::last picks the final day, so 1
  // month back from 31 March 2021 gives 28 February 2021.
  const std::chrono::year_month target =
      std::chrono::year_month(date.year(), date.month()) - std::chrono::months(count);
  return Date{target.year() / target.month() / std::chrono::last};
}

std::string MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }

std::string MonthAbbrev(int month) {
  return month >= 1 && month <= 12 ? kMonthAbbrevs[month - 1] : "";
}

}  // namespace payslip::util
