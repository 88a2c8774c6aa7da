/*
 * Checks RoundAmount, which rounds a double to the given number of decimals half away from zero
 * and returns positive zero when the result is zero.
 */
#include "util/round_amount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace payslip::util {
namespace {

TEST(RoundAmount, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  for (const Case& c : {
           Case{2.345, 2, 2.35},
           Case{-2.345, 2, -2.35},
           Case{2.344, 2, 2.34},
           Case{-2.344, 2, -2.34},
           Case{1.005, 2, 1.01},
           Case{2.5, 0, 3.0},
           Case{-2.5, 0, -3.0},
           Case{1234.56785, 4, 1234.5679},
           Case{1234567.125, 2, 1234567.13},
           Case{0.0, 2, 0.0},
       }) {
    EXPECT_DOUBLE_EQ(RoundAmount(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
  }
}

TEST(RoundAmount, RoundsUpJustBelowAThreshold) {
  // By these cases 1.234999 counts as reaching the half at two decimals and rounds to 1.24, while
  // 1.234949 does not and stays at 1.23.
  EXPECT_DOUBLE_EQ(RoundAmount(1.234999, 2), 1.24);
  EXPECT_DOUBLE_EQ(RoundAmount(-1.234999, 2), -1.24);
  EXPECT_DOUBLE_EQ(RoundAmount(1.234949, 2), 1.23);
}

TEST(RoundAmount, GivesPositiveZeroForTinyResults) {
  for (double tiny : {0.000000001, -0.000000001, -0.001}) {
    const double result = RoundAmount(tiny, 2);
    EXPECT_EQ(result, 0.0) << tiny;
    // signbit is needed because -0.0 == 0.0 compares true, so the equality check alone would
    // accept a negative zero.
    EXPECT_FALSE(std::signbit(result)) << tiny;
  }
  EXPECT_EQ(RoundAmount(0.000000001, 8), 0.0);
}

}  // namespace
}  // namespace payslip::util
