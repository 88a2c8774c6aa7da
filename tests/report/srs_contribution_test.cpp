/*
 * Tests TSRS against a seeded form database. The constructor adds the allowance captions, Make
 * builds a reader for 2024 with its period end on 30 June, and each test seeds its flags, settings
 * or entries before calling Make. The tests check the caption and codes read for the year, that
 * CheckStatus flags an employee only when the scheme mode is set and the flag date is not after
 * the period end, and that EmployerAmount sums the configured employer code over an inclusive
 * range of periods.
 */
#include "report/srs_contribution.h"

#include <gtest/gtest.h>

#include "report/form_fixture.h"

namespace payslip::slip {
namespace {

using testing::PayslipFormTest;

class SrsTest : public PayslipFormTest {
 protected:
  SrsTest() {
    db_.Insert("ALLOWNCE", {{"ALLOW_CODE", "SRSER"}, {"YEAR", "2024"}, {"DESC", "SRS EMPLOYER"}});
    // This 2023 row has the same code, so the 2024 caption expected below shows that the year
    // passed to TSRS picks the row.
    db_.Insert("ALLOWNCE", {{"ALLOW_CODE", "SRSER"}, {"YEAR", "2023"}, {"DESC", "OLD SRS"}});
  }

  std::unique_ptr<TSRS> Make() {
    auto srs = std::make_unique<TSRS>(db_.Connection(), "2024");
    // CheckStatus compares flag dates with this cut-off: a flag on 30 June counts and one on 1
    // July does not.
    srs->SetPeriodEnd(Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{30}});
    return srs;
  }

  void Flag(const std::string& empNo, const std::string& date2) {
    db_.Insert("EMPMISC", {{"EMP_NO", empNo}, {"CHECKFLAG2", "T"}, {"DATE2", date2}});
  }
};

TEST_F(SrsTest, ReadsTheCaptionOfTheYearAndTheDefaultCodes) {
  auto srs = Make();
  EXPECT_EQ(srs->SchemeCaption(), "SRS EMPLOYER");
  EXPECT_EQ(srs->SchemeYear(), "2024");
  EXPECT_EQ(srs->SchemeMonth(), "");
  EXPECT_EQ(srs->EmployerSchemeCode(), "SRSER");
  EXPECT_EQ(srs->EmployeeSchemeCode(), "SRSEE");
  EXPECT_EQ(srs->SchemeMode(), "");
}

TEST_F(SrsTest, WithoutTheSchemeModeNobodyIsFlagged) {
  Flag("E1", "2024-01-01");
  auto srs = Make();
  srs->CheckStatus("E1", "202406", "E");
  EXPECT_FALSE(srs->Flagged());
  EXPECT_EQ(srs->Status(), "NONE");
}

TEST_F(SrsTest, StatusFromTheLastDayOfTheMonthCountsTheDayAfterDoesNot) {
  SetCustom("VORKEN", "SRS", "VORKEN");
  Flag("E1", "2024-06-30");
  Flag("E2", "2024-07-01");
  auto srs = Make();
  srs->CheckStatus("E1", "202406", "E");
  EXPECT_TRUE(srs->Flagged());
  EXPECT_EQ(srs->Status(), "PR");
  EXPECT_EQ(srs->EffectiveDate(),
            (Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{30}}));
  srs->CheckStatus("E2", "202406", "E");
  EXPECT_FALSE(srs->Flagged());
  EXPECT_EQ(srs->Status(), "NONE");
  EXPECT_FALSE(srs->EffectiveDate().has_value());
  // E9 has no EMPMISC row at all, so it comes out unflagged and no error is raised.
  srs->CheckStatus("E9", "202406", "E");
  EXPECT_FALSE(srs->Flagged());
}

TEST_F(SrsTest, EmployerAmountSumsTheConfiguredCodeOverThePeriods) {
  SetCustom("VORKEN", "SRSER", "SRS2");
  for (auto [period, code, amount] :
       {std::tuple{"202405", "SRS2", "100.25"}, std::tuple{"202406", "SRS2", "50.5"},
        std::tuple{"202406", "SRSER", "999"}, std::tuple{"202407", "SRS2", "7"}}) {
    db_.Insert(
        "P_DTRXAW",
        {{"EMPCODE", "E1"}, {"PERIOD", period}, {"ALLW_DED_CODE", code}, {"AMOUNT", amount}});
  }
  auto srs = Make();
  EXPECT_EQ(srs->EmployerSchemeCode(), "SRS2");
  EXPECT_EQ(srs->SchemeCaption(), "SRS EMPLOYER");
  // Only SRS2 rows count: 100.25 in 202405 plus 50.5 in 202406 gives 150.75. The 999 under the
  // default SRSER code is ignored, and 202407 lies past the upper bound.
  EXPECT_EQ(srs->EmployerAmount("E1", "202401", "202406"), Money::Parse("150.75"));
  EXPECT_EQ(srs->EmployerAmount("E1", "202406", "202406"), Money::Parse("50.5"));
  // An employee with no entries sums to an empty Money.
  EXPECT_EQ(srs->EmployerAmount("E2", "202401", "202406"), Money());
}

}  // namespace
}  // namespace payslip::slip
