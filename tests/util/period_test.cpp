/*
 * Checks the "YYYYMM" period helpers. PeriodCode writes the year unpadded followed by a two-digit
 * month, so year 999 gives "99905". NextPeriod steps a six-character code one month forward and
 * rolls December into January of the next year. Text that is not six digits with a month from 01
 * to 12, including a leading blank, throws UtilError.
 */
#include "util/period.h"

#include <gtest/gtest.h>

#include "util/util_error.h"

namespace payslip::util {
namespace {

TEST(PeriodCode, PutsAZeroBeforeSingleDigitMonths) {
  struct Case {
    int year, month;
    const char* code;
  };
  for (const Case& c : {Case{2021, 9, "202109"}, Case{2021, 10, "202110"}, Case{2021, 1, "202101"},
                        Case{2021, 12, "202112"}, Case{999, 5, "99905"}}) {
    EXPECT_EQ(PeriodCode(c.year, c.month), c.code) << c.year << "/" << c.month;
  }
}

TEST(NextPeriod, StepsOneMonthAndTurnsTheYear) {
  struct Case {
    const char* period;
    const char* next;
  };
  for (const Case& c : {Case{"202112", "202201"}, Case{"202101", "202102"},
                        Case{"202109", "202110"}, Case{"199912", "200001"}}) {
    EXPECT_EQ(NextPeriod(c.period), c.next) << c.period;
  }
}

TEST(NextPeriod, RejectsTextThatIsNotAPeriod) {
  for (const char* bad : {"", "2021", "20211", "2021120", "2021AB", "202100", "202113", " 20211"}) {
    EXPECT_THROW(NextPeriod(bad), UtilError) << bad;
  }
}

}  // namespace
}  // namespace payslip::util
