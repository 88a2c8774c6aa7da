/*
 * Tests the clocks: a FixedClock returns the moment it was given until Set replaces it, and a
 * SystemClock returns a valid local date and time of day.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace payslip::os {
namespace {

using std::chrono::day;
using std::chrono::year;

TEST(FixedClock, StandsStillUntilSet) {
  const LocalDateTime payday{year(2024) / std::chrono::June / day(28), TimeOfDay{17, 30, 5}};
  FixedClock clock(payday);
  EXPECT_EQ(clock.Now(), payday);
  EXPECT_EQ(clock.Today(), payday.date);

  const LocalDateTime nextDay{year(2024) / std::chrono::June / day(29), TimeOfDay{8, 0, 0}};
  clock.Set(nextDay);
  EXPECT_EQ(clock.Now(), nextDay);
}

TEST(SystemClock, GivesTheLocalDateAndATimeOfDay) {
  const SystemClock clock;
  // The two readings bracket the call, so a date change during it still passes.
  const std::time_t before = std::time(nullptr);
  const LocalDateTime now = clock.Now();
  const std::time_t after = std::time(nullptr);

  ASSERT_TRUE(now.date.ok());
  EXPECT_GE(now.time.hour, 0);
  EXPECT_LE(now.time.hour, 23);
  EXPECT_LE(now.time.minute, 59);
  EXPECT_LE(now.time.second, 59);
  // The date is that of the local calendar at one of the two readings around the call.
  std::tm first{}, last{};
  localtime_r(&before, &first);
  localtime_r(&after, &last);
  const auto dateOf = [](const std::tm& t) {
    // std::tm counts years from 1900 and months from zero, hence the offsets.
    return Date{year(t.tm_year + 1900), std::chrono::month(static_cast<unsigned>(t.tm_mon + 1)),
                day(static_cast<unsigned>(t.tm_mday))};
  };
  EXPECT_TRUE(now.date == dateOf(first) || now.date == dateOf(last));
}

}  // namespace
}  // namespace payslip::os
