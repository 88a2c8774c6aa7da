/*
 * Checks the payslip::util calendar helpers against fixed dates. It covers the leap-year rule,
 * month lengths, building a date from month, year and day, reading the parts back, stepping back
 * to the end of an earlier month, and the month names. Failures are expected as UtilError. For
 * impossible dates the test also pins the exact message text, so changing that message makes it
 * fail.
 */
#include "util/calendar.h"

#include <gtest/gtest.h>

#include "util/util_error.h"

namespace payslip::util {
namespace {

using std::chrono::April;
using std::chrono::August;
using std::chrono::day;
using std::chrono::December;
using std::chrono::February;
using std::chrono::January;
using std::chrono::year;

TEST(LeapYear, FollowsTheGregorianRule) {
  EXPECT_TRUE(LeapYear(2024));
  EXPECT_TRUE(LeapYear(2000));
  EXPECT_FALSE(LeapYear(1900));
  EXPECT_FALSE(LeapYear(2023));
}

TEST(MonthLength, AddsADayToFebruaryInLeapYears) {
  struct Case {
    int year, month, length;
  };
  for (const Case& c : {Case{2000, 2, 29}, Case{1900, 2, 28}, Case{2024, 2, 29}, Case{2023, 2, 28},
                        Case{2023, 1, 31}, Case{2023, 4, 30}, Case{2024, 12, 31}}) {
    EXPECT_EQ(MonthLength(c.year, c.month), c.length) << c.year << "/" << c.month;
  }
}

TEST(MonthLength, RejectsMonthsOutsideTheYear) {
  EXPECT_THROW(MonthLength(2024, 0), UtilError);
  EXPECT_THROW(MonthLength(2024, 13), UtilError);
}

// Day 0 stands for the month's last day, so the result follows MonthLength: February 2023 gives
// the 28th and February 2024 the 29th. A nonzero day such as 15 is taken as it stands.
TEST(DateOfParts, TakesDayZeroAsTheLastDayOfTheMonth) {
  EXPECT_EQ(DateOfParts(2, 2023, 0), year(2023) / February / day(28));
  EXPECT_EQ(DateOfParts(2, 2024, 0), year(2024) / February / day(29));
  EXPECT_EQ(DateOfParts(12, 2021, 0), year(2021) / December / day(31));
  EXPECT_EQ(DateOfParts(4, 2021, 15), year(2021) / April / day(15));
}

TEST(DateOfParts, RejectsDatesThatDoNotExist) {
  // Each tuple is month, year, day, in DateOfParts' argument order. Year 0 and day -1 are among
  // the rejected values, not just days past the month's end.
  for (auto [month, y, d] :
       {std::tuple{2, 2023, 29}, std::tuple{4, 2021, 31}, std::tuple{13, 2021, 1},
        std::tuple{0, 2021, 1}, std::tuple{1, 2021, -1}, std::tuple{1, 0, 1}}) {
    try {
      DateOfParts(month, y, d);
      ADD_FAILURE() << month << "/" << y << "/" << d << " was accepted";
    } catch (const UtilError& error) {
      EXPECT_STREQ(error.what(), "Invalid argument to date encode");
    }
  }
}

TEST(MonthOfDate, AndYearOfDateReadTheParts) {
  const Date date = year(2021) / August / day(15);
  EXPECT_EQ(MonthOfDate(date), 8);
  EXPECT_EQ(YearOfDate(date), 2021);
}

TEST(EndOfMonthsBack, GivesTheLastDayOfAnEarlierMonth) {
  struct Case {
    int count;
    Date date, expected;
  };
  for (const Case& c : {
           // Eighteen months back from August 2021 lands in February 2020, a leap year, so the
           // expected end is the 29th. The day of the input date plays no part, and a count of 0
           // gives the end of the input date's own month.
           Case{18, year(2021) / August / day(15), year(2020) / February / day(29)},
           Case{1, year(2021) / January / day(31), year(2020) / December / day(31)},
           Case{1, year(2021) / August / day(1), year(2021) / std::chrono::July / day(31)},
           Case{12, year(2021) / February / day(10), year(2020) / February / day(29)},
           Case{0, year(2021) / February / day(10), year(2021) / February / day(28)},
       }) {
    EXPECT_EQ(EndOfMonthsBack(c.count, c.date), c.expected) << c.count;
  }
}

TEST(MonthName, NamesTheTwelveMonthsOnly) {
  EXPECT_EQ(MonthName(1), "January");
  EXPECT_EQ(MonthName(9), "September");
  EXPECT_EQ(MonthName(12), "December");
  // Months outside 1 to 12 give empty text rather than an error, unlike MonthLength.
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
}

TEST(MonthAbbrev, AbbreviatesTheTwelveMonthsOnly) {
  EXPECT_EQ(MonthAbbrev(1), "JAN");
  EXPECT_EQ(MonthAbbrev(6), "JUN");
  EXPECT_EQ(MonthAbbrev(12), "DEC");
  EXPECT_EQ(MonthAbbrev(0), "");
  EXPECT_EQ(MonthAbbrev(13), "");
}

}  // namespace
}  // namespace payslip::util
