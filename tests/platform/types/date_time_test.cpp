/*
 * Tests the ISO date and time text helpers. Formatting always writes zero-padded fields: four
 * digits for the year and two for each other part. Parsing returns an empty optional for any text
 * that is not exact, and the tests check the range of every field, whether each day exists, signs
 * and stray characters. ParseIsoDate accepts a time part and ignores it; ParseIsoTime accepts a
 * missing seconds field.
 */
#include "platform/types/date_time.h"

#include <gtest/gtest.h>

namespace payslip {
namespace {

using std::chrono::day;
using std::chrono::year;

TEST(FormatIsoDate, WritesYearMonthDayWithDashes) {
  EXPECT_EQ(FormatIsoDate(year(2024) / std::chrono::June / day(8)), "2024-06-08");
  // A year below 1000 is padded to four digits.
  EXPECT_EQ(FormatIsoDate(year(999) / std::chrono::December / day(31)), "0999-12-31");
}

TEST(ParseIsoDate, ReadsDatesAndIgnoresATimePart) {
  EXPECT_EQ(ParseIsoDate("2024-02-29"), year(2024) / std::chrono::February / day(29));
  // A space or a T may separate the date from a time part, and the time part is dropped.
  EXPECT_EQ(ParseIsoDate("2024-06-28 13:45:00"), year(2024) / std::chrono::June / day(28));
  EXPECT_EQ(ParseIsoDate("2024-06-28T13:45:00"), year(2024) / std::chrono::June / day(28));
}

TEST(ParseIsoDate, RejectsAnythingElse) {
  for (const char* bad :
       {"", "2024-6-28", "2024/06/28", "2023-02-29", "2024-13-01", "2024-00-10", "2024-06-31",
        "2024-06-28x", "2024--1-05", "-001-01-01", "2024-+6-01", " 2024-06-28"}) {
    EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
  }
}

TEST(FormatIsoTime, WritesHoursMinutesSeconds) {
  EXPECT_EQ(FormatIsoTime(TimeOfDay{8, 30, 5}), "08:30:05");
  EXPECT_EQ(FormatIsoTime(TimeOfDay{23, 59, 59}), "23:59:59");
}

TEST(ParseIsoTime, ReadsWithOrWithoutSeconds) {
  EXPECT_EQ(ParseIsoTime("08:30:05"), (TimeOfDay{8, 30, 5}));
  EXPECT_EQ(ParseIsoTime("08:30"), (TimeOfDay{8, 30, 0}));
  EXPECT_EQ(ParseIsoTime("00:00:00"), (TimeOfDay{0, 0, 0}));
}

TEST(ParseIsoTime, RejectsAnythingElse) {
  for (const char* bad : {"", "8:30", "24:00", "12:60", "12:00:60", "12-00", "-1:30", "12:-5",
                          "12:30:+5", "12:30:05.5"}) {
    EXPECT_FALSE(ParseIsoTime(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace payslip
