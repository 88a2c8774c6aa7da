// A build either replaces the user's lines or leaves them as they were, says when
// it stopped, and never runs twice at once for one user.
#include <gtest/gtest.h>

#include <string>

#include "lines/line_build.h"
#include "lines/line_fixture.h"
#include "platform/db/user_lock.h"

namespace payslip::lines::testing {
namespace {

class BuildReliability : public LineBuildTest {
 protected:
  // The employee rows are added only for the default period, so headers of other periods can
  // follow for an employee added once.
  void Salaried(const std::string& employee, const std::string& period = kPeriod) {
    if (period == kPeriod) AddEmployee(employee);
    AddHeader(employee, {{"BASIC", "1000"}, {"NETT_WAGE", "1000"}}, "E", period);
  }
  long long LineCount(const std::string& user = kUser) {
    // Counts every PAYSLIP row of the user, across all employees and periods.
    return db_.Count("PAYSLIP", "USERID", user);
  }
  // Escape, answered Yes, at the `pump`th event pump of the build.
  void StopAt(int pump) {
    // Yes is queued before the escape, so the stop question that the escape raises is accepted.
    // The counter lives in the mutable lambda, so each StopAt counts from zero.
    ui_.AnswerConfirm(true);
    ui_.onProcessMessages = [this, pump, pumps = 0]() mutable {
      if (++pumps == pump) ui_.PressKey(ui::Key::kEscape);
    };
  }
};

// A salaried employee gives 17 lines. The extra clause names a missing column, so the statement
// fails. The error must name the column and include the tab-indented SELECT text. The earlier 17
// lines stay, the progress window is hidden, and no message box is shown, because the failure is
// thrown.
TEST_F(BuildReliability, AFailingStatementKeepsTheLinesOfTheLastBuild) {
  Salaried("E0001");
  Build();
  ASSERT_EQ(LineCount(), 17);
  options_.extraClause = " and ( EMPLOYEE.NO_SUCH_COLUMN = 1 )";
  try {
    Build();
    FAIL() << "the build went on";
  } catch (const LineBuildError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("NO_SUCH_COLUMN"), std::string::npos) << text;
    EXPECT_NE(text.find("\tSELECT P_HTRX.PERIOD"), std::string::npos) << text;
  }
  EXPECT_EQ(LineCount(), 17);
  EXPECT_FALSE(progress_.Visible());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(BuildReliability, AReportDataModuleThatCannotBeMadeKeepsTheLines) {
  payslip::testing::PayrollDatabase db(true, {"P_DTRXSF"});
  db.Insert("PAYSLIP", {{"USERID", kUser}, {"PERIOD", kPeriod}, {"PRTLINE", "A00"}});
  try {
    BuildPayslipLines(db.Connection(), options_, true, kPeriod);
    FAIL() << "the build went on";
  } catch (const LineBuildError& error) {
    // rfind with position 0 matches only at the start, so this checks that the message begins with
    // the prefix.
    EXPECT_EQ(std::string(error.what()).rfind("Create DM_report error : ", 0), 0u) << error.what();
  }
  // The single line inserted before the failed build is still there.
  EXPECT_EQ(db.Count("PAYSLIP", "USERID", kUser), 1);
}

// While this test holds the user lock under "lines", ADMIN and "ADMIN   " are both refused with
// one message naming the trimmed user. The range build is refused too, ADMIN's 17 lines stay, and
// CLERK, a different user, builds normally.
TEST_F(BuildReliability, ASecondBuildOfTheSameUserIsRefusedOthersGoOn) {
  Salaried("E0001");
  AddEmployee("E0002", "S", {}, {}, "CLERK");
  AddHeader("E0002", {{"BASIC", "900"}});
  Build();
  const std::unique_ptr<db::UserLock> running = db::TryLockUser(db_.Connection(), "lines", kUser);
  ASSERT_NE(running, nullptr);
  for (const std::string user : {"ADMIN", "ADMIN   "}) {
    options_.userId = user;
    try {
      Build();
      FAIL() << "a second build of " << user << " ran";
    } catch (const LineBuildError& error) {
      EXPECT_STREQ(error.what(),
                   "The payslip lines of user ADMIN are being built by another run. Please try "
                   "again when it has finished.");
    }
  }
  EXPECT_THROW(BuildPayslipLinesForRange(db_.Connection(), options_, kPeriod, kPeriod),
               LineBuildError);
  EXPECT_EQ(LineCount(), 17);
  options_.userId = "CLERK";
  EXPECT_FALSE(BuildPayslipLines(db_.Connection(), options_, true, kPeriod).stopped);
  EXPECT_EQ(LineCount("CLERK"), 17);
}

TEST_F(BuildReliability, AUserIdWithTrailingBlanksIsTheSameUser) {
  Salaried("E0001");
  Build();
  options_.userId = "ADMIN   ";
  // The trailing blanks are trimmed, so this build replaces ADMIN's 17 lines rather than adding a
  // second set.
  const LineBuildOutcome outcome = BuildPayslipLines(db_.Connection(), options_, true, kPeriod);
  EXPECT_EQ(outcome.employees, 1);
  EXPECT_EQ(LineCount(), 17);
  // The lock of the build is free again afterwards.
  EXPECT_NE(db::TryLockUser(db_.Connection(), "lines", kUser), nullptr);
}

// After the full build of four employees (68 lines), the stopped build leaves only E0001's 17. A
// stopped build replaces the user's lines with those it finished, and counts only finished
// employees.
TEST_F(BuildReliability, TheOutcomeSaysWhetherItStoppedAndAfterHowManyEmployees) {
  for (const char* employee : {"E0001", "E0002", "E0003", "E0004"}) Salaried(employee);
  LineBuildOutcome outcome = BuildPayslipLines(db_.Connection(), options_, true, kPeriod);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(outcome.employees, 4);

  StopAt(2);  // after the first row: E0001 is closed, E0002 never starts
  outcome = BuildPayslipLines(db_.Connection(), options_, true, kPeriod);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.employees, 1);
  EXPECT_EQ(LineCount(), 17);
}

// The stop ends the whole range: only E0001 of 202311 is built. Later periods are never started,
// and the employee count covers the whole range.
TEST_F(BuildReliability, AStopEndsAPeriodRange) {
  for (const char* period : {"202311", "202312", "202401"}) {
    for (const char* employee : {"E0001", "E0002"}) {
      AddHeader(employee, {{"BASIC", "1000"}, {"NETT_WAGE", "1000"}}, "E", period);
    }
  }
  AddEmployee("E0001");
  AddEmployee("E0002");
  StopAt(2);
  const LineBuildOutcome outcome =
      BuildPayslipLinesForRange(db_.Connection(), options_, "202311", "202401");
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(outcome.employees, 1);
  EXPECT_EQ(Lines("E0001", "202311").size(), 17u);
  EXPECT_TRUE(Lines("E0002", "202311").empty());
  EXPECT_TRUE(Lines("E0001", "202312").empty());
  EXPECT_TRUE(Lines("E0001", "202401").empty());
}

TEST_F(BuildReliability, APeriodWithTrailingBlanksIsThePeriod) {
  // With NVCMAX set and the basic option, the header is split into lines A01 (150) and A02 (2850).
  // This shows that the padded period still finds the 202406 rows.
  AddEmployee("E0001", "S", {}, {{"NVCMAX", "10"}});
  AddHeader("E0001", {{"BASIC", "3000"}, {"NVC", "150"}, {"BASICNVC", "2850"}});
  options_.mvcOption = kMvcBasic;
  BuildPeriod("202406  ");
  EXPECT_EQ(Column("E0001", "A01", "RATE1"), "150.00");
  EXPECT_EQ(Column("E0001", "A02", "RATE1"), "2850.00");
}

// The raw INSERT stores the code padded with blanks and bypasses the trimming client. The -1 of
// each cycle still joins the CDAC setup description and sums to -2.00 beside the 2000 basic of
// both cycles. Line Z02 follows directly, with no separate fund line.
TEST_F(BuildReliability, AFundCodeStoredToItsFullWidthStillMerges) {
  AddEmployee("E0001");
  AddAllowanceCode("CDAC", "CDAC FUND");
  AddHeader("E0001", {{"BASIC", "1000"}}, "M");
  AddHeader("E0001", {{"BASIC", "1000"}}, "E");
  // Written as a fixed-width table holds it, past the client that trims on writing.
  for (const char* cycle : {"M", "E"}) {
    db_.Connection().Db().Execute(
        std::string("INSERT INTO P_DTRXAW (PERIOD,CYCLE,EMPCODE,ALLW_DED_CODE,AMOUNT) "
                    "VALUES ('202406','") +
        cycle + "','E0001','CDAC    ',-1)");
  }
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  Build();
  EXPECT_EQ(Lines("E0001")[0], (Line{"A00", "", "2000.00", "CDAC FUND", "-2.00"}));
  EXPECT_EQ(Lines("E0001")[1].prtline, "Z02");
}

}  // namespace
}  // namespace payslip::lines::testing
