/*
 * Checks the deductions side (DESC2/AMT2) of the payslip lines. Each test adds headers and
 * P_DTRXAW entries for E0001, sets options_, calls Build and compares the lines that Written
 * keeps. Funds from both cycles merge into one amount beside the first allowance. Other deductions
 * take K lines of their own. Benefit deductions land on the basic line unless excluded. The
 * mid-month advance comes from the M header's nett wage. An empty basic line moves or disappears,
 * and foreign-currency items show rates rather than amounts.
 */
#include "lines/deduction_lines.h"

#include <gtest/gtest.h>

#include "lines/line_fixture.h"

namespace payslip::lines::testing {
namespace {

// CDAC is a fund with IS_FUND "N"; UNI and SHOE share group GRP and so print with GRP's
// description, KIT; CARD is marked IS_ABSENT "X", which the benefit test treats as a benefit
// deduction.
class DeductionLines : public LineBuildTest {
 protected:
  void SetUp() override {
    AddEmployee("E0001");
    AddAllowanceCode("CDAC", "CDAC FUND", {{"IS_FUND", "N"}});
    AddAllowanceCode("LOAN1", "LOAN");
    AddAllowanceCode("LOAN2", "LOAN");
    AddAllowanceCode("UNI", "UNIFORM", {{"groupcode", "GRP"}});
    AddAllowanceCode("SHOE", "SHOES", {{"groupcode", "GRP"}});
    AddAllowanceCode("GRP", "KIT");
    AddAllowanceCode("CARD", "CAR BENEFIT", {{"IS_ABSENT", "X"}});
    AddAllowanceCode("TRANS", "TRANSPORT");
  }
  void Entry(const std::string& code, const std::string& amount, const std::string& cycle = "E") {
    AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", code}, {"AMOUNT", amount}}, cycle);
  }
  // Z lines are the filler and claim rows; dropping them leaves only the lines that carry earnings
  // or deductions.
  std::vector<Line> Written() {
    std::vector<Line> lines;
    for (const Line& line : Lines("E0001")) {
      if (line.prtline[0] != 'Z') lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(DeductionLines, FundsMergeOthersTakeTheirOwnPlace) {
  AddHeader("E0001", {{"BASIC", "1000"}, {"CPFEMPEE", "-200"}}, "M");
  AddHeader("E0001", {{"BASIC", "1000"}, {"CPFEMPEE", "-200"}}, "E");
  Entry("TRANS", "50");
  Entry("CDAC", "-1", "M");
  Entry("CDAC", "-2", "E");
  // The two LOAN codes share a description but still print on separate K lines, unlike the fund.
  Entry("LOAN1", "-100");
  Entry("LOAN2", "-100");
  Entry("UNI", "-10");
  Entry("SHOE", "-20");
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  Build();
  // The CPF adds -200 from each cycle to give -400.00, and CDAC adds -1 (M) and -2 (E) to give
  // -3.00. The two KIT members print separately, with SHOE's -20 ahead of UNI's -10.
  EXPECT_EQ(Written(), (std::vector<Line>{{"A00", "", "2000.00", "EMPLOYEE CPF", "-400.00"},
                                          {"J01", "TRANSPORT", "50.00", "CDAC FUND", "-3.00"},
                                          {"K01", "", "", "LOAN", "-100.00"},
                                          {"K02", "", "", "LOAN", "-100.00"},
                                          {"K03", "", "", "KIT", "-20.00"},
                                          {"K04", "", "", "KIT", "-10.00"}}));
  // TYPE2 carries CDAC's IS_FUND value "N".
  EXPECT_EQ(Column("E0001", "J01", "TYPE2"), "N");
}

// A single end-month header; the benefit deduction fills A00's empty deductions side, and AMT8
// holds its raw amount.
TEST_F(DeductionLines, BenefitDeductions) {
  AddHeader("E0001", {{"BASIC", "1000"}});
  Entry("CARD", "-300");
  Build();
  EXPECT_EQ(Column("E0001", "A00", "DESC2"), "CAR BENEFIT");
  EXPECT_EQ(Column("E0001", "A00", "AMT8"), "-300");
  options_.excludeBenefits = true;
  // With benefits excluded, the rebuild leaves A00's deduction text empty.
  Build();
  EXPECT_EQ(Column("E0001", "A00", "DESC2"), "");
}

TEST_F(DeductionLines, MidMonthAdvance) {
  AddHeader("E0001", {{"BASIC", "1000"}, {"NETT_WAGE", "1000"}}, "M");
  AddHeader("E0001", {{"BASIC", "1000"}, {"NETT_WAGE", "1000"}}, "E");
  AddAllowanceCode("X", "X", {{"IS_FUND", "Q"}});
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  options_.printMidMonthAdvance = true;
  Build();
  EXPECT_EQ(Written(),
            (std::vector<Line>{{"A00", "", "2000.00", "Mid Month Advance", "-1000.00"}}));
  EXPECT_EQ(Column("E0001", "A00", "TYPE2"), "");
  options_.printMidMonthAdvance = false;
  Build();
  EXPECT_EQ(Written(), (std::vector<Line>{{"A00", "", "2000.00", "", ""}}));
}

// With BASIC 0, the printBasicSalaries option decides between two layouts. If it is false, A00 is
// dropped and the CPF moves beside J01's transport. If it is true, A00 stays with an empty amount
// and keeps the CPF. In both cases the total stays 17. Filler numbering continues after the
// written lines: one written line means filler starts at Z02, two means Z03.
TEST_F(DeductionLines, BasicLineWithoutBasicPay) {
  struct Case {
    bool printBasic;
    std::vector<Line> lines;
    int fillerFrom;
  };
  AddHeader("E0001", {{"BASIC", "0"}, {"CPFEMPEE", "-20"}, {"TOTAL_ALLOWANCE", "100"}});
  Entry("TRANS", "100");
  const std::vector<Case> cases = {
      {false, {{"J01", "TRANSPORT", "100.00", "EMPLOYEE CPF", "-20.00"}}, 2},
      {true,
       {{"A00", "", "", "EMPLOYEE CPF", "-20.00"}, {"J01", "TRANSPORT", "100.00", "", ""}},
       3},
  };
  for (const Case& c : cases) {
    options_.printBasicSalaries = c.printBasic;
    Build();
    EXPECT_EQ(Written(), c.lines);
    EXPECT_EQ(Lines("E0001").size(), 17u);
    EXPECT_EQ(Lines("E0001")[c.lines.size()].prtline, "Z0" + std::to_string(c.fillerFrom));
  }
}

// Neither basic pay nor any deduction exists, so no A00 is written, and the 17 lines end at Z17.
TEST_F(DeductionLines, NoDeductionAtAllRemovesAnEmptyBasicLine) {
  AddHeader("E0001", {{"TOTAL_ALLOWANCE", "100"}});
  Entry("TRANS", "100");
  Build();
  EXPECT_EQ(Written(), (std::vector<Line>{{"J01", "TRANSPORT", "100.00", "", ""}}));
  EXPECT_EQ(Lines("E0001").back().prtline, "Z17");
}

// P_DTRXF rows are read only under this client profile; the row with period "999999" is still
// printed. Foreign items show a description with an empty amount, and the value goes to DRATE1 for
// deductions or ARATE1 for allowances.
TEST_F(DeductionLines, ForeignCurrencyItemsOfMariscove) {
  AddHeader("E0001", {{"BASIC", "1000"}});
  db_.Insert("P_DTRXF",
             {{"EMP_NO", "E0001"}, {"PERIOD", kPeriod}, {"ALLOWANCE", "TRANS"}, {"AMOUNT", "80"}});
  db_.Insert(
      "P_DTRXF",
      {{"EMP_NO", "E0001"}, {"PERIOD", "999999"}, {"ALLOWANCE", "HOUSE"}, {"AMOUNT", "-500"}});
  options_.clientProfile1 = "MARISCOVE";
  Build();
  EXPECT_EQ(Written(), (std::vector<Line>{{"A00", "", "1000.00", "HOUSE", ""},
                                          {"J01", "TRANSPORT", "", "", ""}}));
  EXPECT_EQ(Column("E0001", "A00", "drate1"), "-500");
  EXPECT_EQ(Column("E0001", "J01", "ARATE1"), "80");
}

}  // namespace
}  // namespace payslip::lines::testing
