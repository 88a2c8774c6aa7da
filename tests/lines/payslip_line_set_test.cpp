/*
 * Tests the payslip line text formats and PayslipLineSet against a test database. The LineSet
 * fixture's Write appends one earnings line with two descriptions and posts it. The tests then
 * place deductions on existing lines by rule, delete a line and add filler lines, reading the
 * stored rows back with Lines. Filler rows are held until WriteHeldLines stores them, so a test
 * can compare stored rows before and after that call. Expected rows are Line records, with the
 * filler rows taken from Fillers.
 */
#include "lines/payslip_line_set.h"

#include <gtest/gtest.h>

#include "data/dm_report.h"
#include "lines/line_fixture.h"
#include "lines/line_formats.h"

namespace payslip::lines::testing {
namespace {

// Each case pins three renderings of one Money value. Fixed62 right-aligns two decimals in six
// characters and widens when needed, so 1234.5 gives the seven-character "1234.50". Fixed2 gives
// two decimals with no padding. NumberText drops trailing zeros. 2.345 shows as 2.35 in both fixed
// forms but keeps all its digits in NumberText.
TEST(LineFormats, Texts) {
  struct Case {
    double value;
    const char* fixed62;
    const char* fixed2;
    const char* number;
  };
  const Case cases[] = {{15, " 15.00", "15.00", "15"},
                        {2.345, "  2.35", "2.35", "2.345"},
                        {-2.5, " -2.50", "-2.50", "-2.5"},
                        {1234.5, "1234.50", "1234.50", "1234.5"},
                        {0, "  0.00", "0.00", "0"}};
  for (const Case& c : cases) {
    const Money value = Money::FromDouble(c.value);
    EXPECT_EQ(Fixed62(value), c.fixed62);
    EXPECT_EQ(Fixed2(value), c.fixed2);
    EXPECT_EQ(NumberText(value), c.number);
  }
  // TwoDigits pads to at least two digits but never cuts, so 123 keeps all three.
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(123), "123");
  // An all-blank text reads as a default Money, and leading blanks before a number are skipped.
  EXPECT_EQ(TextNumber("  "), Money());
  EXPECT_EQ(TextNumber(" 10.50"), Money::FromDouble(10.5));
}

class LineSet : public LineBuildTest {
 protected:
  // Every line it writes belongs to period kPeriod and cycle "E". The fields are set between
  // AppendLine and Post, so they go on the line just appended.
  void Write(PayslipLineSet& lines, const char* prtline, const char* desc2 = "") {
    lines.AppendLine(prtline, kPeriod, "E");
    lines.Field("DESC1").SetText(std::string("earning ") + prtline);
    lines.Field("DESC2").SetText(desc2);
    lines.Post();
  }
};

// Four earnings lines are written: A00 with DESC2 "EMPLOYEE CPF", J01, J02 with DESC2 "CDAC", and
// J03. The counter counts those four lines.
TEST_F(LineSet, PlacementRulesCountersAndFillers) {
  data::TDM_Report dm(db_.Connection(), kUser, kPeriod);
  PayslipLineSet lines(dm.TablePaySlipDetail, kUser);
  lines.SetEmployee("E0001");
  lines.UseWorkingOrder();
  Write(lines, "A00", "EMPLOYEE CPF");
  Write(lines, "J01");
  Write(lines, "J02", "CDAC");
  Write(lines, "J03");
  EXPECT_EQ(lines.LineCounter(), 4);

  // First free: J01. Merge by description: J02 already carries CDAC.
  lines.OpenDeductionSide(Placement::kFirstFree, "LOAN", kPeriod, "E");
  lines.Field("DESC2").SetText("LOAN");
  lines.Post();
  // kMergeByDescription finds J02, which already has CDAC, and adds the -2 to its AMT2. No new
  // line is made, and J02 shows "-2.00".
  lines.OpenDeductionSide(Placement::kMergeByDescription, "CDAC", kPeriod, "E");
  lines.AddAmount("AMT2", Money::FromUnits(-2));
  lines.Post();
  // J01 and J02 are now taken, so UNION goes to J03.
  lines.OpenDeductionSide(Placement::kFirstFree, "UNION", kPeriod, "E");
  lines.Field("DESC2").SetText("UNION");
  lines.Post();
  // Every side taken: a new K line with the next suffix.
  lines.ResetSuffix();
  // No side is free, so FINE opens a new line K01 (no earning description) and the counter goes
  // from 4 to 5.
  lines.OpenDeductionSide(Placement::kFirstFree, "FINE", kPeriod, "E");
  lines.Field("DESC2").SetText("FINE");
  lines.Post();
  EXPECT_EQ(lines.LineCounter(), 5);

  // Deleting A00 drops the counter back to 4, and A00 is absent from the expected rows.
  ASSERT_TRUE(lines.FindLine("A00"));
  lines.DeleteLine();
  EXPECT_EQ(lines.LineCounter(), 4);
  // The counter rises from 4 to 17, so a statement holds 17 lines here and 13 filler rows are
  // added.
  lines.AddFillerLines(kPeriod);
  EXPECT_EQ(lines.LineCounter(), 17);
  // The fillers are only stored now; before this call Lines would show just the four real rows.
  lines.WriteHeldLines();

  std::vector<Line> expected = {{"J01", "earning J01", "", "LOAN", ""},
                                {"J02", "earning J02", "", "CDAC", "-2.00"},
                                {"J03", "earning J03", "", "UNION", ""},
                                {"K01", "", "", "FINE", ""}};
  // Fillers(5) is the filler rows for positions 5 to 17, the 13 that follow the four real lines.
  const std::vector<Line> fillers = Fillers(5);
  expected.insert(expected.end(), fillers.begin(), fillers.end());
  EXPECT_EQ(Lines("E0001"), expected);
}

// Fillers wait for WriteHeldLines and then go in many rows per statement: 10
// employees of 1 to 10 lines need 151 fillers, two full statements and a shorter one.
TEST_F(LineSet, FillersOfManyEmployeesGoInTogether) {
  data::TDM_Report dm(db_.Connection(), kUser, kPeriod);
  PayslipLineSet lines(dm.TablePaySlipDetail, kUser);
  lines.UseWorkingOrder();
  // Employee codes run F01 to F10, and employee n gets n earnings lines J01 to Jn.
  auto employee = [](int n) { return "F" + TwoDigits(n); };
  for (int n = 1; n <= 10; ++n) {
    lines.SetEmployee(employee(n));
    for (int line = 1; line <= n; ++line) Write(lines, ("J" + TwoDigits(line)).c_str());
    lines.AddFillerLines(kPeriod);
  }
  // F01 has only its J01 row stored at this point, because its filler rows are still held.
  EXPECT_EQ(Lines(employee(1)).size(), 1u);
  lines.WriteHeldLines();
  // The held rows are written once only; the second call must not duplicate them, which the row
  // count of 17 below confirms.
  lines.WriteHeldLines();  // nothing left to write
  for (int n = 1; n <= 10; ++n) {
    const std::vector<Line> written = Lines(employee(n));
    ASSERT_EQ(written.size(), 17u) << employee(n);
    // After the n real lines come Fillers(n + 1). For F03 that is rows 4 to 17, 14 fillers after
    // J01 to J03.
    EXPECT_EQ(std::vector<Line>(written.begin() + n, written.end()), Fillers(n + 1));
  }
}

}  // namespace
}  // namespace payslip::lines::testing
