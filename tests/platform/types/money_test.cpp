/*
 * Tests Money, a fixed-point amount stored as a raw int64 in ten-thousandths, so 1.0 is raw 10000.
 * Parse rounds the fifth decimal half away from zero. Rounded, ToText and multiplication round the
 * same way. FromDouble follows a double's decimal digits. Overflow raises out_of_range; malformed
 * input, NaN and bad decimal counts raise invalid_argument.
 */
#include "platform/types/money.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace payslip {
namespace {

TEST(Money, ParsesAmounts) {
  struct Case {
    const char* text;
    std::int64_t raw;
  };
  for (const Case& c : {
           // Raw values are amounts times 10000: 1234.5 becomes 12,345,000.
           Case{"1234.5", 12'345'000},
           Case{"-0.0125", -125},
           Case{"+3", 30'000},
           Case{"  7.25  ", 72'500},
           Case{"5.", 50'000},
           Case{".5", 5'000},
           Case{"-0", 0},
           Case{"0.00005", 1},  // fifth decimal rounds half away from zero
           Case{"0.000049999", 0},
           Case{"-0.00005", -1},
           Case{"1.99995", 20'000},  // rounding carries into the units
           Case{"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
           Case{"-922337203685477.5807", -std::numeric_limits<std::int64_t>::max()},
       }) {
    EXPECT_EQ(Money::Parse(c.text).Raw(), c.raw) << c.text;
  }
}

TEST(Money, RejectsTextThatIsNotAnAmount) {
  for (const char* bad : {"", " ", "-", ".", "abc", "1,234.50", "1.2.3", "1e3", "- 5", "5-",
                          "922337203685477.5808", "99999999999999999999"}) {
    EXPECT_THROW(Money::Parse(bad), std::invalid_argument) << bad;
  }
}

TEST(Money, RoundsHalfAwayFromZero) {
  struct Case {
    const char* value;
    int decimals;
    const char* rounded;
  };
  for (const Case& c : {
           Case{"2.345", 2, "2.3500"},
           Case{"-2.345", 2, "-2.3500"},
           Case{"-2.344", 2, "-2.3400"},
           Case{"-0.005", 2, "-0.0100"},
           Case{"-0.0049", 2, "0.0000"},
           Case{"2.5", 0, "3.0000"},
           Case{"-2.5", 0, "-3.0000"},
           Case{"1.2345", 4, "1.2345"},
       }) {
    // Rounded still returns four-decimal Money, so it is compared with Parse("2.3500") and not
    // with "2.35".
    EXPECT_EQ(Money::Parse(c.value).Rounded(c.decimals), Money::Parse(c.rounded))
        << c.value << " " << c.decimals;
  }
  // The number of decimals must be in the range 0 to 4.
  EXPECT_THROW(Money::FromUnits(1).Rounded(5), std::invalid_argument);
  EXPECT_THROW(Money::FromUnits(1).Rounded(-1), std::invalid_argument);
}

TEST(Money, WritesPlainText) {
  struct Case {
    const char* value;
    int decimals;
    const char* text;
  };
  for (const Case& c : {
           Case{"-12.5", 2, "-12.50"},
           Case{"1234567.125", 2, "1234567.13"},
           Case{"0.0125", 4, "0.0125"},
           Case{"0.0125", 3, "0.013"},
           Case{"-0.004", 2, "0.00"},  // no negative zero
           Case{"7.5", 0, "8"},
           Case{"0", 2, "0.00"},
       }) {
    EXPECT_EQ(Money::Parse(c.value).ToText(c.decimals), c.text) << c.value << " " << c.decimals;
  }
}

TEST(Money, ConvertsDoublesByTheirDecimalValue) {
  struct Case {
    double value;
    std::int64_t raw;
  };
  for (const Case& c : {
           Case{2.345, 23'450},
           Case{1.00005, 10'001},  // the double lies just below 1.00005
           Case{-1.00005, -10'001},
           Case{0.1 + 0.2, 3'000},
           Case{1234567.891, 12'345'678'910},
           Case{0.00004, 0},
           Case{-0.0, 0},
       }) {
    EXPECT_EQ(Money::FromDouble(c.value).Raw(), c.raw) << c.value;
  }
  EXPECT_THROW(Money::FromDouble(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(Money::FromDouble(std::numeric_limits<double>::infinity()), std::invalid_argument);
  // 1e16 is beyond the largest amount, about 9.22e14, so it throws out_of_range.
  EXPECT_THROW(Money::FromDouble(1e16), std::out_of_range);
}

TEST(Money, MultipliesByRatesAndCounts) {
  struct Case {
    const char* amount;
    double factor;
    const char* product;
  };
  for (const Case& c : {
           Case{"100", 0.17, "17"},
           Case{"0.01", 0.145, "0.0015"},  // 0.00145 rounds up though the double 0.145 is below it
           Case{"-0.01", 0.145, "-0.0015"},
           Case{"1500", 0.2, "300"},
           Case{"12.3456", 3, "37.0368"},
           Case{"12.3456", -1.5, "-18.5184"},
           Case{"300", 1.0 / 3, "100"},
           Case{"0.0001", 0.5, "0.0001"},
           Case{"-0.0001", 0.5, "-0.0001"},
           Case{"0.0001", 0.4, "0"},
           Case{"5", 0, "0"},
           Case{"5", 1e-300, "0"},
       }) {
    EXPECT_EQ(Money::Parse(c.amount) * c.factor, Money::Parse(c.product))
        << c.amount << " x " << c.factor;
  }
}

TEST(Money, RefusesProductsBeyondTheRange) {
  // 1e9 × 1e7 = 1e16 is past the range, the same limit FromDouble enforces.
  EXPECT_THROW(Money::FromUnits(1'000'000'000) * 1e7, std::out_of_range);
  EXPECT_THROW(Money::FromUnits(1) * 1e300, std::out_of_range);
  EXPECT_THROW(Money::FromUnits(1) * std::numeric_limits<double>::quiet_NaN(),
               std::invalid_argument);
}

TEST(Money, AddsAndComparesExactly) {
  Money sum;
  // Ten additions of 0.1 are exactly 1, because each step adds raw 1000.
  for (int i = 0; i < 10; ++i) sum += Money::Parse("0.1");
  EXPECT_EQ(sum, Money::FromUnits(1));
  sum -= Money::Parse("0.25");
  EXPECT_EQ(sum, Money::Parse("0.75"));
  EXPECT_LT(-sum, Money());
  EXPECT_TRUE((sum - sum).IsZero());
  EXPECT_DOUBLE_EQ(Money::Parse("-12.3456").ToDouble(), -12.3456);
}

}  // namespace
}  // namespace payslip
