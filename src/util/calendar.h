#pragma once

#include <string>

#include "platform/types/date_time.h"

namespace payslip::util {

// Gregorian rule: divisible by 4 and not by 100, or divisible by 400.
bool LeapYear(int year);

// Days in `month` (1 to 12) of `year`. Throws UtilError for any other month.
int MonthLength(int year, int month);

// The date year-month-day; day 0 means the last day of the month. Throws UtilError
// "Invalid argument to date encode" when there is no such date (years 1 to 9999).
Date DateOfParts(int month, int year, int day);

// The month number 1 to 12 of `date`.
int MonthOfDate(Date date);

// The year number of `date`.
int YearOfDate(Date date);

// The last day of the month `count` months before the month of `date`
// (18, 15 August 2021 -> 29 February 2020). A count of 0 gives the end of date's own month.
Date EndOfMonthsBack(int count, Date date);

// "January" to "December" for 1 to 12, empty text for any other number.
std::string MonthName(int month);

// "JAN" to "DEC" for 1 to 12, empty text for any other number.
std::string MonthAbbrev(int month);

}  // namespace payslip::util
