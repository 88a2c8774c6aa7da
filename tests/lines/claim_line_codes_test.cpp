// Claim lines of a payslip made of several transaction rows, and which allowance
// entries the claim lines take over.
#include <gtest/gtest.h>

#include <cctype>

#include "lines/claim_lines.h"
#include "lines/line_fixture.h"

namespace payslip::lines::testing {
namespace {

class ClaimLineCodes : public LineBuildTest {
 protected:
  void SetUp() override {
    AddEmployee("E0001");
    options_.clientProfile1 = "PAYSLIP_CJ";
  }
  void Claim(const std::string& kind, const std::string& remark, const std::string& amount,
             const std::string& cycle, const std::string& payCode = "CLM",
             const std::string& transferred = "T") {
    db_.Insert("MEDICAL", {{"EMPCODE", "E0001"},
                           {"PERIOD_TO_TRANSFER", kPeriod},
                           {"CYCLE", cycle},
                           {"ALLW_DED_CODE", payCode},
                           {"MEDICAL_CODE", kind},
                           {"REMARK", remark},
                           {"EMPLOYER_AMOUNT", amount},
                           {"TRANSFER_TO_PAYROLL", transferred}});
  }
};

// End Month with the Claim 1 box: the C row and the E row each print their claims,
// and the second block goes on after the first instead of starting at Z01 again.
TEST_F(ClaimLineCodes, SecondTransactionRowContinuesAfterTheFirstBlock) {
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E", "C");
  AddHeader("E0001", {{"BASIC", "1000"}}, "E");
  AddHeader("E0001", {{"NETT_WAGE", "45"}}, "C");
  Claim("EXPENSES", "Taxi", "30", "E");
  Claim("EXPENSES", "Parking", "12", "E");
  Claim("AMED", "Clinic", "45", "C");
  Build();
  std::vector<Line> lines = Lines("E0001");
  ASSERT_EQ(lines.size(), 17u);
  lines.resize(6);
  EXPECT_EQ(lines, (std::vector<Line>{{"A00", "", "1000.00", "", ""},
                                      {"Z01", "MEDICAL CLAIM", "", "", ""},
                                      {"Z02", " Clinic", "45.00", "", ""},
                                      {"Z03", "EXPENSE CLAIM:", "", "", ""},
                                      {"Z04", " Taxi", "30.00", "", ""},
                                      {"Z05", " Parking", "12.00", "", ""}}));
}

// The second row's own allowances run further than the first block's claims: the
// second block goes on after the allowances, as on a payslip of one row.
TEST_F(ClaimLineCodes, SecondBlockGoesOnAfterTheLargerOfAllowancesAndClaims) {
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E", "C");
  AddHeader("E0001", {{"BASIC", "1000"}}, "E");
  AddHeader("E0001", {{"NETT_WAGE", "45"}}, "C");
  AddAllowanceCode("TRN", "TRANSPORT");
  AddAllowanceCode("MEA", "MEALS");
  AddAllowanceCode("PHN", "PHONE");
  for (const char* code : {"TRN", "MEA", "PHN"}) {
    AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", code}, {"AMOUNT", "10"}}, "E");
  }
  Claim("ENTER", "Lunch", "20", "E");
  Claim("OVERSEA", "Hotel", "200", "C");
  Build();
  std::vector<Line> lines = Lines("E0001");
  ASSERT_EQ(lines.size(), 17u);
  lines.resize(8);
  EXPECT_EQ(lines, (std::vector<Line>{{"A00", "", "1000.00", "", ""},
                                      {"J01", "MEALS", "10.00", "", ""},
                                      {"J02", "PHONE", "10.00", "", ""},
                                      {"J03", "TRANSPORT", "10.00", "", ""},
                                      {"Z01", "BUSINESS TRIP CLAIM", "", "", ""},
                                      {"Z02", " Hotel", "200.00", "", ""},
                                      {"Z04", "ENTERTAINMENT CLAIM:", "", "", ""},
                                      {"Z05", " Lunch", "20.00", "", ""}}));
}

// An allowance entry is left to the claim lines only when a claim line prints it.
struct EntryCase {
  const char* name;
  const char* kind;
  const char* transferred;
  bool printedAsAllowance;
};

class ClaimEntries : public ClaimLineCodes, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ClaimEntries, AllowanceEntryPrintsUnlessAClaimLinePrintsIt) {
  const EntryCase& c = GetParam();
  AddHeader("E0001", {{"BASIC", "1000"}}, "E");
  AddAllowanceCode("CLM", "CLAIM REFUND");
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "CLM"}, {"AMOUNT", "87"}});
  Claim(c.kind, "Refund", "87", "E", "CLM", c.transferred);
  Build();
  std::vector<Line> lines = Lines("E0001");
  Money earnings;
  for (const Line& line : lines) {
    if (!line.amt1.empty()) earnings += Money::Parse(line.amt1);
  }
  // Whichever way it prints, the payslip shows the entry once.
  EXPECT_EQ(earnings, Money::Parse("1087")) << c.name;
  const bool allowanceLine = Column("E0001", "J01", "DESC1") == "CLAIM REFUND";
  EXPECT_EQ(allowanceLine, c.printedAsAllowance) << c.name;
}

// Under "Mid && End Month" the claim lines print the claims of the M and E cycles
// only: an entry of a ticked claim cycle with a claim key still prints as an
// allowance, so the payslip shows the whole nett.
TEST_F(ClaimLineCodes, ClaimCycleEntryUnderMidAndEndPrintsAsAllowance) {
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E", "C");
  AddHeader("E0001", {{"BASIC", "1000"}}, "E");
  AddHeader("E0001", {{"NETT_WAGE", "87"}}, "C");
  AddAllowanceCode("CLM", "CLAIM REFUND");
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "CLM"}, {"AMOUNT", "87"}}, "C");
  Claim("AMED", "Clinic", "87", "C");
  Build();
  std::vector<Line> lines = Lines("E0001");
  ASSERT_GE(lines.size(), 2u);
  lines.resize(2);
  EXPECT_EQ(lines, (std::vector<Line>{{"A00", "", "1000.00", "", ""},
                                      {"J01", "CLAIM REFUND", "87.00", "", ""}}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClaimEntries,
    ::testing::Values(EntryCase{"printed kind, transferred", "AMED", "T", false},
                      EntryCase{"another kind, transferred", "DENTAL", "T", true},
                      EntryCase{"printed kind, not transferred", "EXPENSES", "F", true}),
    [](const ::testing::TestParamInfo<EntryCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace payslip::lines::testing
