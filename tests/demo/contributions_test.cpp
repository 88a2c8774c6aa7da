/*
 * Table-driven checks of the demo's CPF shares, skills development levy and self-help fund
 * contributions. All amounts are in Cents, and Dollars converts whole dollars.
 */
#include "demo/contributions.h"

#include <gtest/gtest.h>

namespace payslip::demo {
namespace {

struct CpfCase {
  int age;
  Cents ordinary, additional;
  Cents employee, employer;
};

// Each case gives age, ordinary and additional wages, then the expected employee and employer
// shares. At age 30 and 5,000 the employee pays 20% (1,000) and the employer 17% (850); 3,000 plus
// 6,000 is charged as 9,000.
constexpr CpfCase kCpfCases[] = {
    {30, Dollars(5'000), 0, Dollars(1'000), Dollars(850)},
    {30, Dollars(6'800), 0, Dollars(1'360), Dollars(1'156)},
    {30, Dollars(3'000), Dollars(6'000), Dollars(1'800), Dollars(1'530)},
    // Cents: employee share cut to the dollar, the total rounded.
    {30, 321'055, 0, Dollars(642), Dollars(546)},
    // The employee's share is phased in between 500 and 750.
    {30, Dollars(600), 0, Dollars(60), Dollars(102)},
    // Employer only up to 500; nothing at 50 or less.
    {30, Dollars(400), 0, 0, Dollars(68)},
    {30, Dollars(50), 0, 0, 0},
    {58, Dollars(4'000), 0, Dollars(640), Dollars(600)},
    {63, Dollars(4'000), 0, Dollars(380), Dollars(460)},
    {72, Dollars(4'000), 0, Dollars(200), Dollars(300)},
};

TEST(CpfContribution, FollowsTheRatesByAgeAndWage) {
  for (const CpfCase& c : kCpfCases) {
    SCOPED_TRACE(::testing::Message()
                 << "age " << c.age << " wages " << c.ordinary << "+" << c.additional);
    const CpfShares shares = CpfContribution(c.age, c.ordinary, c.additional);
    EXPECT_EQ(shares.employee, c.employee);
    EXPECT_EQ(shares.employer, c.employer);
  }
}

TEST(CpfContribution, NeverTakesMoreThanTheEmployeeRate) {
  for (Cents wages = Dollars(700); wages < Dollars(7'000); wages += 1'237) {
    // Wages step by 12.37 from 700 to under 7,000, so odd cent amounts are covered; the employee
    // share never exceeds 20% of them.
    EXPECT_LE(CpfContribution(40, wages, 0).employee * 100, wages * 20) << wages;
  }
}

TEST(SkillsDevelopmentLevy, IsAQuarterPercentWithinItsBounds) {
  // In cents: a 0.25% levy on 500 would be 125 and is raised to 200, on 2,000 it is 500, on 4,500
  // it is 1,125, and 1,125 also caps larger wages.
  EXPECT_EQ(SkillsDevelopmentLevy(0), 0);
  EXPECT_EQ(SkillsDevelopmentLevy(Dollars(500)), 200);
  EXPECT_EQ(SkillsDevelopmentLevy(Dollars(2'000)), 500);
  EXPECT_EQ(SkillsDevelopmentLevy(Dollars(4'500)), 1'125);
  EXPECT_EQ(SkillsDevelopmentLevy(Dollars(20'000)), 1'125);
}

TEST(SelfHelpContribution, DependsOnFundAndWageBand) {
  EXPECT_EQ(FundCode(SelfHelpFund::kMbmf), "MOSQ");
  EXPECT_EQ(FundCode(SelfHelpFund::kEcf), "EUCF");
  EXPECT_EQ(FundCode(SelfHelpFund::kNone), "");
  EXPECT_EQ(SelfHelpContribution(SelfHelpFund::kCdac, Dollars(1'500)), 50);
  EXPECT_EQ(SelfHelpContribution(SelfHelpFund::kCdac, Dollars(9'000)), 300);
  EXPECT_EQ(SelfHelpContribution(SelfHelpFund::kMbmf, Dollars(3'500)), 1'500);
  EXPECT_EQ(SelfHelpContribution(SelfHelpFund::kSinda, Dollars(3'000)), 700);
  EXPECT_EQ(SelfHelpContribution(SelfHelpFund::kEcf, Dollars(5'000)), 1'200);
  EXPECT_EQ(SelfHelpContribution(SelfHelpFund::kNone, Dollars(5'000)), 0);
  // Zero wages give nothing, as does no fund.
  EXPECT_EQ(SelfHelpContribution(SelfHelpFund::kCdac, 0), 0);
}

}  // namespace
}  // namespace payslip::demo
