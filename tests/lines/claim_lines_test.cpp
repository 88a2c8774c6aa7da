/*
 * Checks how claims from the MEDICAL table are printed as Z lines beneath the payslip's other
 * lines. The fixture gives E0001 a basic of 1000 in both the mid-month (M) and end-month (E)
 * cycles, sets a client profile, and builds both cycles. Claim() adds one claim row, and the test
 * compares the first six built lines. Claims are grouped under an expense heading and a medical
 * heading, each with its remark indented and its amount. Untransferred claims and claims from
 * other periods are left out.
 */
#include "lines/claim_lines.h"

#include <gtest/gtest.h>

#include "lines/line_fixture.h"

namespace payslip::lines::testing {
namespace {

class ClaimLines : public LineBuildTest {
 protected:
  // Both cycles are chosen, so A00 adds the two headers: 1000 + 1000 gives 2000.00.
  void SetUp() override {
    AddEmployee("E0001");
    AddHeader("E0001", {{"BASIC", "1000"}}, "M");
    AddHeader("E0001", {{"BASIC", "1000"}}, "E");
    options_.clientProfile1 = "PAYSLIP_CJ";
    options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  }
  // Defaults describe a claim that counts: end-month cycle, transfer flag "T" and the current
  // period; each test overrides only what it needs to exclude.
  void Claim(const std::string& code, const std::string& remark, const std::string& amount,
             const std::string& cycle = "E", const std::string& transferred = "T",
             const std::string& period = kPeriod) {
    db_.Insert("MEDICAL", {{"EMPCODE", "E0001"},
                           {"PERIOD_TO_TRANSFER", period},
                           {"CYCLE", cycle},
                           {"ALLW_DED_CODE", "CLM"},
                           {"MEDICAL_CODE", code},
                           {"REMARK", remark},
                           {"EMPLOYER_AMOUNT", amount},
                           {"TRANSFER_TO_PAYROLL", transferred}});
  }
};

TEST_F(ClaimLines, HeadingsAndClaimsOnceWithTheEndRow) {
  // The Taxi claim is in the mid-month cycle and still prints, because the fixture builds both
  // cycles.
  Claim("EXPENSES", "Taxi", "30", "M");
  Claim("EXPENSES", "Parking", "12");
  Claim("AMED", "Clinic", "45");
  // Flag "F" and the other period keep these two 99 amounts out of the lines checked below.
  Claim("ENTER", "Not transferred", "99", "E", "F");
  Claim("OVERSEA", "Another period", "99", "E", "T", "202405");
  // The claim also came into payroll as an allowance entry: printed once, as a claim.
  AddAllowanceCode("CLM", "CLAIM");
  // 87 is the sum of the three claims that count (30 + 12 + 45), so the allowance entry mirrors
  // them; no J line for it appears between A00 and Z01.
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "CLM"}, {"AMOUNT", "87"}});
  Build();
  std::vector<Line> lines = Lines("E0001");
  // The payslip always has 17 lines here; only the leading six carry content this test checks.
  ASSERT_EQ(lines.size(), 17u);
  lines.resize(6);
  // Code AMED is printed under the "MEDICAL CLAIM" heading, while EXPENSES claims come first under
  // "EXPENSE CLAIM:"; each remark gets one leading space.
  EXPECT_EQ(lines, (std::vector<Line>{{"A00", "", "2000.00", "", ""},
                                      {"Z01", "EXPENSE CLAIM:", "", "", ""},
                                      {"Z02", " Taxi", "30.00", "", ""},
                                      {"Z03", " Parking", "12.00", "", ""},
                                      {"Z04", "MEDICAL CLAIM", "", "", ""},
                                      {"Z05", " Clinic", "45.00", "", ""}}));
}

}  // namespace
}  // namespace payslip::lines::testing
