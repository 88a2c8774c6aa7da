/*
 * Tests building payslip lines end to end. Each test fills the fixture's database with employee,
 * header and detail rows, runs the build and compares the PAYSLIP rows written for the user. The
 * first fixture pins one full worked example. Driver covers filler padding, merging of mid and end
 * cycles, the nett wage and activity filters, bound range parameters, separation of users, period
 * ranges, stopping by escape, reported mismatches and the exact text of the transaction query.
 */
#include "lines/line_build.h"

#include <gtest/gtest.h>

#include "lines/line_fixture.h"

namespace payslip::lines::testing {
namespace {

class LineBuild : public LineBuildTest {};

// `lines` is taken by value, so the caller's list is untouched; `more` is appended and the result
// returned. It is used to add filler lines after the expected lines.
std::vector<Line> Join(std::vector<Line> lines, const std::vector<Line>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Basic 3000, described by the PAYPARA row, and employee CPF -600 make A00. The OT detail fills
// F01, with CDAC, a deduction, on its right. TRANS and LOAN share J01. Employer CPF -510 appears
// on no line. The three lines plus fillers Z04 to Z17 make 17.
TEST_F(LineBuild, WorkedExample) {
  db_.Insert("PAYPARA", {{"BASIC", "BASIC PAY"}});
  AddEmployee("E0001");
  AddHeader("E0001", {{"BASIC", "3000"},
                      {"CPFEMPEE", "-600"},
                      {"CPFEMPER", "-510"},
                      {"OTAMT", "150"},
                      {"NETT_WAGE", "2448"}});
  AddDetail("P_DTRXOT", "E0001",
            {{"OTTYPE", "1"},
             {"OT_DESC", "OT 1.5"},
             {"OTHRS", "10"},
             {"OTRATE", "15"},
             {"OTAMT", "150"}});
  AddAllowanceCode("TRANS", "TRANSPORT");
  AddAllowanceCode("CDAC", "CDAC FUND");
  AddAllowanceCode("LOAN", "LOAN REPAYMENT");
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "TRANS"}, {"AMOUNT", "100"}});
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "CDAC"}, {"AMOUNT", "-2"}});
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "LOAN"}, {"AMOUNT", "-200"}});
  Build();
  EXPECT_EQ(Lines("E0001"), Join({{"A00", "BASIC PAY", "3000.00", "EMPLOYEE CPF", "-600.00"},
                                  {"F01", "OT 1.5", "150.00", "CDAC FUND", "-2.00"},
                                  {"J01", "TRANSPORT", "100.00", "LOAN REPAYMENT", "-200.00"}},
                                 Fillers(4)));
  // Columns are compared as text, so the leading blank of " 10.00" is part of the expectation.
  EXPECT_EQ(Column("E0001", "F01", "HOURS"), " 10.00");
  EXPECT_EQ(Column("E0001", "F01", "RATE1"), " 15.00");
  EXPECT_EQ(Column("E0001", "F01", "IS_OT"), "T");
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace payslip::lines::testing

namespace payslip::lines::testing {
namespace {

class Driver : public LineBuildTest {
 protected:
  // A salaried employee with basic pay in the E cycle.
  void Salaried(const std::string& employee, const std::string& basic = "1000",
                const std::string& user = kUser) {
    // The employee gets pay type S and a service row for `user`, so a build run as that user
    // includes them.
    AddEmployee(employee, "S", {}, {}, user);
    AddHeader(employee, {{"BASIC", basic}, {"NETT_WAGE", basic}});
  }
  long long LineCount(const std::string& user = kUser) {
    return db_.Count("PAYSLIP", "USERID", user);
  }
};

// Two lines of activity (A00 and the allowance) are padded with Z03 to Z17 to reach 17, and the
// filler carries the cycle E.
TEST_F(Driver, TwoLinesOfActivityStillGiveSeventeen) {
  AddEmployee("E0001");
  AddHeader("E0001", {{"BASIC", "1000"}, {"NETT_WAGE", "1100"}});
  AddAllowanceCode("TRANS", "TRANSPORT");
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "TRANS"}, {"AMOUNT", "100"}});
  Build();
  const std::vector<Line> lines = Lines("E0001");
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(std::vector<Line>(lines.begin() + 2, lines.end()), Fillers(3));
  EXPECT_EQ(Column("E0001", "Z03", "CYCLE"), "E");
}

// Basic on A00 plus 19 allowances on J01 to J19 make 20 lines. Fillers only pad up to 17, so none
// are added.
TEST_F(Driver, TwentyLinesGetNoFiller) {
  AddEmployee("E0001");
  AddHeader("E0001", {{"BASIC", "1000"}});
  for (int i = 0; i < 19; ++i) {
    const std::string code = "A" + std::to_string(10 + i);
    AddAllowanceCode(code, "ALLOWANCE " + code);
    AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", code}, {"AMOUNT", "10"}});
  }
  Build();
  const std::vector<Line> lines = Lines("E0001");
  EXPECT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.back().prtline, "J19");
}

// Daily-paid rows of both cycles merge: basic 1000 + 1200 = 2200, days 10 + 12 = 22 and rate 100,
// shown without decimals. With no PAYPARA row the description is empty.
TEST_F(Driver, MidAndEndRowsGiveOneBasicLine) {
  AddEmployee("E0001", "D");
  AddHeader("E0001", {{"BASIC", "1000"}, {"PAYDAY", "10"}, {"DAILY_RATE", "100"}}, "M");
  AddHeader("E0001", {{"BASIC", "1200"}, {"PAYDAY", "12"}, {"DAILY_RATE", "100"}}, "E");
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  Build();
  EXPECT_EQ(Lines("E0001").front(), (Line{"A00", "", "2200.00", "", ""}));
  EXPECT_EQ(Column("E0001", "A00", "DAYS"), "22");
  EXPECT_EQ(Column("E0001", "A00", "RATE1"), "100");
}

// E0001 has basic 0 and nett 0 and is skipped. E0002 has only a 50 allowance and nett 0. It is
// built by default and dropped from the rebuild once non-positive nett is excluded, while E0003
// with nett 1000 stays.
TEST_F(Driver, NettWageFilterAndActivityFilter) {
  Salaried("E0001", "0");  // nothing at all: skipped by the activity filter
  AddEmployee("E0002");
  AddHeader("E0002", {{"TOTAL_ALLOWANCE", "50"}, {"NETT_WAGE", "0"}});
  Salaried("E0003");
  Build();
  EXPECT_TRUE(Lines("E0001").empty());
  EXPECT_EQ(Lines("E0002").size(), 17u);
  options_.excludeNonPositiveNett = true;
  Build();
  EXPECT_TRUE(Lines("E0002").empty());
  EXPECT_EQ(Lines("E0003").size(), 17u);
}

// Each case sets the sort and the range and records which employees got lines. A code containing a
// quote matches itself exactly, and text shaped like SQL matches nothing. Sort index 8 builds all
// three with empty bounds.
TEST_F(Driver, RangeBoundsAreBoundNotPasted) {
  struct Case {
    int sortIndex;
    std::string from, to;
    std::vector<std::string> built;
  };
  Salaried("E0001");
  Salaried("E0002");
  Salaried("O'NEIL");
  const std::vector<Case> cases = {
      {kSortEmployeeNo, "E0002", "E0002", {"E0002"}},
      {kSortEmployeeNo, "O'NEIL", "O'NEIL", {"O'NEIL"}},
      {kSortEmployeeNo, "E0001' OR 'A'='A", "E0001", {}},
      {kSortName, "Name of O'NEIL", "Name of O'NEIL", {"O'NEIL"}},
      {kSortDepartment, "' OR 1=1 --", "ZZZ", {}},  // blank codes lie below the bound
      {8, "", "", {"E0001", "E0002", "O'NEIL"}},
  };
  for (const Case& c : cases) {
    options_.sortIndex = c.sortIndex;
    options_.rangeFrom = c.from;
    options_.rangeTo = c.to;
    Build();
    std::vector<std::string> built;
    for (const char* employee : {"E0001", "E0002", "O'NEIL"}) {
      if (!Lines(employee).empty()) built.push_back(employee);
    }
    EXPECT_EQ(built, c.built) << c.sortIndex << " " << c.from;
  }
  // The range values never appear in the query text, so the bounds are passed as parameters.
  const std::vector<std::string> text = TransactionQueryLines(options_);
  for (const std::string& line : text) EXPECT_EQ(line.find("O'NEIL"), std::string::npos);
}

// Building twice as ADMIN replaces only ADMIN's lines: CLERK keeps 17 and ADMIN ends with 17, not
// 34.
TEST_F(Driver, AnotherUsersLinesStay) {
  Salaried("E0001");
  AddEmployee("E0002", "S", {}, {}, "CLERK");
  AddHeader("E0002", {{"BASIC", "900"}});
  options_.userId = "CLERK";
  Build();
  ASSERT_EQ(LineCount("CLERK"), 17);
  options_.userId = kUser;
  Build();
  Build();
  EXPECT_EQ(LineCount("CLERK"), 17);
  EXPECT_EQ(LineCount(kUser), 17);
}

TEST_F(Driver, PeriodRange) {
  for (const char* period : {"202311", "202312", "202401", "202402"}) {
    AddHeader("E0001", {{"BASIC", "1000"}}, "E", period);
  }
  AddEmployee("E0001");
  // Each period from 202311 to 202402 gets its own 17 lines.
  BuildPayslipLinesForRange(db_.Connection(), options_, "202311", "202402");
  for (const char* period : {"202311", "202312", "202401", "202402"}) {
    EXPECT_EQ(Lines("E0001", period).size(), 17u) << period;
  }
  EXPECT_THROW(
      {
        try {
          // A reversed range is rejected with this message before any line is written. The catch
          // checks the text and rethrows, so EXPECT_THROW still sees the type. The count stays at
          // 4 × 17.
          BuildPayslipLinesForRange(db_.Connection(), options_, "202402", "202311");
        } catch (const LineBuildError& error) {
          EXPECT_STREQ(error.what(), "Invalid Period Range!");
          throw;
        }
      },
      LineBuildError);
  EXPECT_EQ(LineCount(), 4 * 17);
}

TEST_F(Driver, StopLeavesClosedPayslips) {
  for (const char* employee : {"E0001", "E0002", "E0003", "E0004"}) {
    AddEmployee(employee);
    AddHeader(employee, {{"BASIC", "1000"}, {"CPFEMPEE", "-200"}}, "M");
    AddHeader(employee, {{"BASIC", "1000"}, {"CPFEMPEE", "-200"}}, "E");
    AddAllowanceCode("LOAN", "LOAN");
    AddDetail("P_DTRXAW", employee, {{"ALLW_DED_CODE", "LOAN"}, {"AMOUNT", "-50"}});
  }
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  // Escape after E0002's M row: the build stops before its E row.
  ui_.AnswerConfirm(true);
  int pumps = 0;
  // Pump 4 falls after E0002's M row. Its payslip is closed with only that cycle: basic 1000 and
  // CPF -200 on A00, and the loan on K01, still padded to 17. E0003 never starts, and the progress
  // window is hidden.
  ui_.onProcessMessages = [&] {
    if (++pumps == 4) ui_.PressKey(ui::Key::kEscape);
  };
  Build();
  EXPECT_EQ(Lines("E0001").size(), 17u);
  const std::vector<Line> second = Lines("E0002");
  ASSERT_EQ(second.size(), 17u);
  EXPECT_EQ(second[0], (Line{"A00", "", "1000.00", "EMPLOYEE CPF", "-200.00"}));
  EXPECT_EQ(second[1], (Line{"K01", "", "", "LOAN", "-50.00"}));
  EXPECT_TRUE(Lines("E0003").empty());
  EXPECT_FALSE(progress_.Visible());
}

TEST_F(Driver, StopRightAfterAnEmployeeClosedDoesNotCloseItTwice) {
  for (const char* employee : {"E0001", "E0002"}) {
    AddEmployee(employee);
    AddHeader(employee, {{"BASIC", "1000"}});
    AddAllowanceCode("LOAN", "LOAN");
    AddDetail("P_DTRXAW", employee, {{"ALLW_DED_CODE", "LOAN"}, {"AMOUNT", "-50"}});
  }
  ui_.AnswerConfirm(true);
  int pumps = 0;
  // The escape at pump 2 comes just after E0001 closed. It keeps one set of 17 lines (A00 plus Z02
  // to Z17), not a second filler run, and E0002 gets none.
  ui_.onProcessMessages = [&] {
    if (++pumps == 2) ui_.PressKey(ui::Key::kEscape);
  };
  Build();
  EXPECT_EQ(Lines("E0001"), Join({{"A00", "", "1000.00", "LOAN", "-50.00"}}, Fillers(2)));
  EXPECT_TRUE(Lines("E0002").empty());
}

// TOTAL_NPL -100 does not match the detail's -80. The mismatch is reported once, naming the
// employee, and E0002 is still built.
TEST_F(Driver, UnmatchedUnpaidLeaveIsReportedAndTheBuildGoesOn) {
  AddEmployee("E0001");
  AddHeader("E0001", {{"BASIC", "1000"}, {"TOTAL_NPL", "-100"}});
  AddDetail("P_DTRXND", "E0001",
            {{"NPL_DAY_TYPE", "NPL Day-C"}, {"FREQUENCY", "1"}, {"AMOUNT", "-80"}});
  Salaried("E0002");
  Build();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Employee# E0001 TOTAL NPL unmatched!"});
  EXPECT_EQ(Lines("E0002").size(), 17u);
}

// Pins the 32 lines of the query text: the End Month cycle filter, the employee range as :NAME1
// and :NAME2, the user as :USERID, the access clause copied as its own line, and the final ORDER
// BY employee, period, cycle and status.
TEST_F(Driver, TransactionQueryText) {
  options_.accessClause = " and (EMPLOYEE.DEPARTMENT_CODE >= 'D01')";
  const std::vector<std::string> lines = TransactionQueryLines(options_);
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[6], ",CASE cycle ");
  EXPECT_EQ(lines[21], "   (( P_HTRX.\"CYCLE\" = 'E' )     ");
  EXPECT_EQ(lines[24], "and   ( P_HTRX.\"EMPCODE\" >=:NAME1 AND P_HTRX.\"EMPCODE\" <=:NAME2  ) ");
  EXPECT_EQ(lines[27], " and EMPSERV.\"USERID\" =:USERID");
  EXPECT_EQ(lines[28], options_.accessClause);
  EXPECT_EQ(lines.back(), "ORDER BY p_HTRX.EMPCODE,P_HTRX.\"PERIOD\" ,P_HTRX.\"CYCLE\",STATUS ");
}

}  // namespace
}  // namespace payslip::lines::testing
