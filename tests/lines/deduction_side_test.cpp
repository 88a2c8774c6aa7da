// A deductions side holding an amount without its text is not free: every walk that
// places a deduction passes it by.
#include <gtest/gtest.h>

#include "lines/line_fixture.h"
#include "lines/payslip_line_set.h"

namespace payslip::lines::testing {
namespace {

TEST(DeductionSideFree, OnlyWithoutTextAndWithoutAmount) {
  struct Case {
    const char* desc2;
    const char* amt2;
    bool free;
  };
  const Case cases[] = {
      {"", "0", true},       {"   ", "0", true},   {"", "-50", false},
      {"", "0.0001", false}, {"LOAN", "0", false}, {"EMPLOYEE CPF", "-50", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDeductionSideFree(c.desc2, Money::Parse(c.amt2)), c.free)
        << "'" << c.desc2 << "' " << c.amt2;
  }
}

// E0001's employee CPF of the year nets to zero (a refund in May), so the basic line
// carries June's CPF amount without the "EMPLOYEE CPF" text.
class DeductionSide : public LineBuildTest {
 protected:
  void SetUp() override {
    AddEmployee("E0001");
    AddHeader("E0001", {{"BASIC", "2500"}, {"CPFEMPEE", "50"}}, "E", "202405");
    AddAllowanceCode("LOAN", "LOAN");
    AddAllowanceCode("CDAC", "CDAC FUND");
  }
  std::vector<Line> Written() {
    std::vector<Line> lines;
    for (const Line& line : Lines("E0001")) {
      if (line.prtline[0] != 'Z') lines.push_back(line);
    }
    return lines;
  }
  static constexpr Line kBasic{"A00", "", "2500.00", "", "-50.00"};
};

TEST_F(DeductionSide, UnpaidLeavePassesTheCpfAmountBy) {
  AddHeader("E0001", {{"BASIC", "2500"}, {"CPFEMPEE", "-50"}, {"TOTAL_NPL", "-100"}});
  AddDetail("P_DTRXND", "E0001",
            {{"NPL_DAY_TYPE", "NPL Day-C"}, {"FREQUENCY", "1"}, {"AMOUNT", "-100"}});
  Build();
  EXPECT_EQ(Written(), (std::vector<Line>{kBasic, {"K01", "", "", "NPL Day-C", "-100.00"}}));
}

TEST_F(DeductionSide, DeductionsAndFundsPassTheCpfAmountBy) {
  AddHeader("E0001", {{"BASIC", "2500"}, {"CPFEMPEE", "-50"}});
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "CDAC"}, {"AMOUNT", "-2"}});
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "LOAN"}, {"AMOUNT", "-200"}});
  Build();
  EXPECT_EQ(Written(), (std::vector<Line>{kBasic,
                                          {"K01", "", "", "CDAC FUND", "-2.00"},
                                          {"K02", "", "", "LOAN", "-200.00"}}));
}

TEST_F(DeductionSide, TheMidMonthAdvancePassesTheCpfAmountBy) {
  AddHeader("E0001", {{"BASIC", "1000"}, {"CPFEMPEE", "-50"}, {"NETT_WAGE", "950"}}, "M");
  AddHeader("E0001", {{"BASIC", "1500"}, {"NETT_WAGE", "1500"}}, "E");
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  options_.printMidMonthAdvance = true;
  Build();
  EXPECT_EQ(Written(),
            (std::vector<Line>{kBasic, {"K01", "", "", "Mid Month Advance", "-950.00"}}));
}

TEST_F(DeductionSide, TheMovedCpfPassesAnAmountWithoutTextBy) {
  // A deduction whose setup has no description takes J01's side; the CPF of the
  // basic line without basic pay must not join it there.
  AddAllowanceCode("MISC", "");
  AddAllowanceCode("TRANS", "TRANSPORT");
  AddHeader("E0001", {{"BASIC", "0"}, {"CPFEMPEE", "-50"}, {"TOTAL_ALLOWANCE", "100"}});
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "TRANS"}, {"AMOUNT", "100"}});
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "MISC"}, {"AMOUNT", "-30"}});
  Build();
  EXPECT_EQ(Written(), (std::vector<Line>{{"J01", "TRANSPORT", "100.00", "", "-30.00"},
                                          {"K01", "", "", "", "-50.00"}}));
}

}  // namespace
}  // namespace payslip::lines::testing
