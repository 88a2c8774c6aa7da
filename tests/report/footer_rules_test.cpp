/*
 * Unit tests of the footer rules: slip dates, date ranges, payslip and overtime windows, clamping
 * to service dates, bank lines and the tally and daily-rated captions. Each test calls one
 * function with hand-built dates or bank rows and compares what it returns. May2014 gives a
 * semi-monthly group whose mid date, the 15th, splits the month.
 */
#include "report/footer_rules.h"

#include <gtest/gtest.h>

#include "slip_figures_fixture.h"

namespace payslip::slip {
namespace {

Money M(const char* text) { return Money::Parse(text); }

// May 2014 of a semi-monthly pay group, overtime a week earlier.
PayGroupDates May2014() {
  return {.start = D(2014, 5, 1),
          .mid = D(2014, 5, 15),
          .end = D(2014, 5, 31),
          .otStart = D(2014, 4, 24),
          .otMid = D(2014, 5, 8),
          .otEnd = D(2014, 5, 23)};
}

TEST(SlipDate, PrintsDayShortMonthAndYearInCapitals) {
  EXPECT_EQ(SlipDate(D(2014, 5, 8)), "08/MAY/2014");
  EXPECT_EQ(SlipDate(D(2024, 12, 31)), "31/DEC/2024");
  EXPECT_EQ(SlipDate(std::nullopt), "");
}

TEST(DateRangeText, IsEmptyWhenADateIsMissing) {
  // The range is ": " start " TO " end; a missing start or end gives empty text, never half a
  // range.
  EXPECT_EQ(DateRangeText(D(2014, 5, 1), D(2014, 5, 31)), ": 01/MAY/2014 TO 31/MAY/2014");
  EXPECT_EQ(DateRangeText(std::nullopt, std::nullopt), "");
  EXPECT_EQ(DateRangeText(std::nullopt, D(2014, 5, 31)), "");
  EXPECT_EQ(DateRangeText(D(2014, 5, 1), std::nullopt), "");
}

struct WindowCase {
  const char* name;
  WindowRules rules;
  Date start, end;
};

TEST(PayslipWindow, FollowsThePeriodChoiceAndSemiMonthlyPay) {
  for (const WindowCase& c : {
           // Semi-monthly end month starts the day after the mid date, 16 May; showFull restores
           // the whole month, as does having no period flag.
           WindowCase{"end month", {.endMonth = true}, D(2014, 5, 1), D(2014, 5, 31)},
           WindowCase{"end month, semi-monthly",
                      {.endMonth = true, .semiMonthly = true},
                      D(2014, 5, 16),
                      D(2014, 5, 31)},
           WindowCase{"end month, semi-monthly, show full",
                      {.endMonth = true, .semiMonthly = true, .showFull = true},
                      D(2014, 5, 1),
                      D(2014, 5, 31)},
           WindowCase{"mid month", {.midMonth = true}, D(2014, 5, 1), D(2014, 5, 15)},
           WindowCase{"mid & end", {}, D(2014, 5, 1), D(2014, 5, 31)},
       }) {
    SCOPED_TRACE(c.name);
    const DateWindow window = PayslipWindow(May2014(), c.rules);
    EXPECT_EQ(window.start, c.start);
    EXPECT_EQ(window.end, c.end);
  }
  const DateWindow none = PayslipWindow(std::nullopt, {.midMonth = true});
  EXPECT_FALSE(none.start);
  EXPECT_FALSE(none.end);
}

TEST(ClampToService, StartsAtTheHireDateAndEndsAtTheTerminationDate) {
  const DateWindow may{D(2014, 5, 1), D(2014, 5, 31)};
  bool terminated = true;
  // Hire on 10 May lifts the start and termination on 20 May lowers the end; terminated is set
  // because the termination date lies in the window.
  DateWindow window = ClampToService(may, D(2014, 5, 10), D(2014, 5, 20), terminated);
  EXPECT_EQ(window.start, D(2014, 5, 10));
  EXPECT_EQ(window.end, D(2014, 5, 20));
  EXPECT_TRUE(terminated);
  window = ClampToService(may, D(2013, 1, 2), D(2014, 6, 1), terminated);
  EXPECT_EQ(window.start, D(2014, 5, 1));
  EXPECT_EQ(window.end, D(2014, 5, 31));
  EXPECT_FALSE(terminated);
  // Both ends count as inside.
  window = ClampToService(may, D(2014, 5, 31), D(2014, 5, 1), terminated);
  // Each end is clamped on its own, so hire on 31 May with termination on 1 May gives start 31 May
  // and end 1 May.
  EXPECT_EQ(window.start, D(2014, 5, 31));
  EXPECT_EQ(window.end, D(2014, 5, 1));
  EXPECT_TRUE(terminated);
  // No window: nothing is inside.
  window = ClampToService({}, D(2014, 5, 10), D(2014, 5, 20), terminated);
  EXPECT_FALSE(window.start);
  EXPECT_FALSE(terminated);
}

TEST(OvertimeWindow, PrefersTheGroupsOvertimeDates) {
  const DateWindow window = OvertimeWindow(May2014(), std::nullopt, {.endMonth = true}, {});
  EXPECT_EQ(window.start, D(2014, 4, 24));
  EXPECT_EQ(window.end, D(2014, 5, 23));
  // Semi-monthly end month runs from the day after otMid, 9 May, to otEnd; mid month below runs
  // otStart to otMid.
  const DateWindow late =
      OvertimeWindow(May2014(), std::nullopt, {.endMonth = true, .semiMonthly = true}, {});
  EXPECT_EQ(late.start, D(2014, 5, 9));
  EXPECT_EQ(late.end, D(2014, 5, 23));
  const DateWindow early =
      OvertimeWindow(May2014(), std::nullopt, {.midMonth = true, .semiMonthly = true}, {});
  EXPECT_EQ(early.start, D(2014, 4, 24));
  EXPECT_EQ(early.end, D(2014, 5, 8));
}

TEST(OvertimeWindow, FallsBackToTheOvertimeGroupThenThePayGroup) {
  PayGroupDates withoutOt = May2014();
  // Dropping only otStart is enough to fall back to the overtime group, whose start and end give
  // 21 April to 20 May.
  withoutOt.otStart.reset();
  const PayGroupDates overtime{
      .start = D(2014, 4, 21), .mid = D(2014, 5, 5), .end = D(2014, 5, 20)};
  DateWindow window = OvertimeWindow(withoutOt, overtime, {.endMonth = true}, {});
  EXPECT_EQ(window.start, D(2014, 4, 21));
  EXPECT_EQ(window.end, D(2014, 5, 20));
  // With no overtime group the pay group's own window is used, the same 16 to 31 May as
  // PayslipWindow.
  window = OvertimeWindow(withoutOt, std::nullopt, {.endMonth = true, .semiMonthly = true}, {});
  EXPECT_EQ(window.start, D(2014, 5, 16));
  EXPECT_EQ(window.end, D(2014, 5, 31));
  // With no groups the start stays unset and the end comes from the last argument, so the printed
  // range is empty.
  window = OvertimeWindow(std::nullopt, std::nullopt, {.endMonth = true}, D(2014, 5, 20));
  EXPECT_FALSE(window.start);
  EXPECT_EQ(window.end, D(2014, 5, 20));
  EXPECT_EQ(DateRangeText(window.start, window.end), "");
}

TEST(ComposeBankLines, PrintsFourLinesAndTotalsEveryRow) {
  std::vector<BankSplitRow> rows = {
      {"7171", "001", "123-456", M("1000")},  {"7339", "", "555", M("234.5")},
      {"CHEQ", "", "1001,1002", M("300")},    {"CASH", "", "", M("12.25")},
      {"7500", "010", "999", M("10000.125")},
  };
  // Bank and branch join with no space; the total sums all five rows: 1000 + 234.5 + 300 + 12.25 +
  // 10000.125 = 11546.875.
  const BankLines lines = ComposeBankLines(rows);
  EXPECT_EQ(lines.lines[0].text, "BANK : 7171001 AC# : 123-456");
  EXPECT_EQ(lines.lines[0].amount, "1,000.00");
  EXPECT_EQ(lines.lines[1].text, "BANK : 7339 AC# : 555");
  EXPECT_EQ(lines.lines[1].amount, "234.50");
  EXPECT_EQ(lines.lines[2].text, "BANK : CHEQ AC# : 1001,1002");
  EXPECT_EQ(lines.lines[3].text, "BANK : CASH AC# : ");
  EXPECT_EQ(lines.lines[3].amount, "12.25");
  EXPECT_EQ(lines.total, M("11546.875"));
  const BankLines none = ComposeBankLines({});
  EXPECT_EQ(none.lines[0].text, "");
  EXPECT_TRUE(none.total.IsZero());
}

TEST(BankTallyMessage, NamesTheEmployeeAndTheBankTotal) {
  // The tally amount has two decimals and no thousands separator, so 1234.5 prints as 1234.50.
  EXPECT_EQ(BankTallyMessage("E001", M("1234.5")),
            "Employee#E001 Bank amount not tally! NBANKAMT :1234.50");
}

TEST(DailyRatedCaption, JoinsTheFirstStartAndLastEnd) {
  EXPECT_EQ(DailyRatedCaption(D(2014, 5, 2), D(2014, 5, 28)),
            "Start Date: 02/05/2014 , End Date: 28/05/2014");
}

}  // namespace
}  // namespace payslip::slip
