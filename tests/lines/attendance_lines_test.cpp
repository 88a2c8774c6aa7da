/*
 * Builds payslip lines for employee E0001 from attendance transaction tables and checks the line
 * codes, descriptions and amounts written, plus some columns of those lines. The fixture adds an
 * overtime type and a shift type for 2024, and the caption for total overtime. Overtime adds a
 * type-1 P_DTRXOT row in a given cycle, and Written drops lines whose code starts with Z. Cases
 * cover overtime merging across cycles, the OTLIMIT total, shift and rest day lines, unpaid leave,
 * lateness and NplTypeFlag.
 */
#include "lines/attendance_lines.h"

#include <gtest/gtest.h>

#include "lines/line_fixture.h"

namespace payslip::lines::testing {
namespace {

class AttendanceLines : public LineBuildTest {
 protected:
  void SetUp() override {
    AddEmployee("E0001");
    db_.Insert("PPARA_OT",
               {{"YEAR", "2024"}, {"OTTYPE", "1"}, {"OT_DESC", "OT 1.5"}, {"IS_FUND", "O"}});
    // Shift status 2 carries fund flag A, which later shows as G01's TYPE1.
    db_.Insert("PPARA_SF", {{"YEAR", "2024"}, {"SHIFT_STATUS", "2"}, {"IS_FUND", "A"}});
    // TOTAL_OT supplies the description of the F99 total line written under the OTLIMIT profile.
    db_.Insert("PAYPARA", {{"TOTAL_OT", "TOTAL OVERTIME"}});
  }
  void Overtime(const std::string& hours, const std::string& rate, const std::string& amount,
                const std::string& cycle = "E") {
    AddDetail("P_DTRXOT", "E0001",
              {{"OTTYPE", "1"},
               {"OT_DESC", "OT 1.5"},
               {"OTHRS", hours},
               {"OTRATE", rate},
               {"OTAMT", amount}},
              cycle);
  }
  std::vector<Line> Written() {
    std::vector<Line> lines;
    for (const Line& line : Lines("E0001")) {
      // Z lines are left out, so tests compare only the lines the attendance rows produce.
      if (line.prtline[0] != 'Z') lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(AttendanceLines, OvertimeOfTheSameRateMerges) {
  AddHeader("E0001", {{"BASIC", "1000"}, {"OTAMT", "150"}}, "M");
  AddHeader("E0001", {{"BASIC", "1000"}, {"OTAMT", "270"}}, "E");
  Overtime("10", "15", "150", "M");
  Overtime("8", "15", "120", "E");
  Overtime("5", "30", "150", "E");
  // Both cycles count here. The rate-15 rows, 10 h for 150 in M and 8 h for 120 in E, merge into
  // F01 with 18 hours and 270.00. The rate-30 row stays apart as F02.
  options_.cycles = payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E");
  Build();
  const std::vector<Line> lines = Written();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], (Line{"F01", "OT 1.5", "270.00", "", ""}));
  EXPECT_EQ(lines[2], (Line{"F02", "OT 1.5", "150.00", "", ""}));
  // Numeric columns are right-aligned to six characters, hence the leading space in 18.00.
  EXPECT_EQ(Column("E0001", "F01", "HOURS"), " 18.00");
  EXPECT_EQ(Column("E0001", "F01", "TYPE1"), "O");
  EXPECT_EQ(Column("E0001", "F02", "RATE1"), " 30.00");
}

TEST_F(AttendanceLines, OtLimitWritesOneTotal) {
  struct Case {
    std::string header;
    std::vector<std::string> details;
    std::string total;
  };
  // The total comes from the header's OTAMT, not from the sum of details. With details of 100 and
  // 50, the total shows 120 or 150 as the header says. A zero header writes no total, leaving only
  // A00.
  const std::vector<Case> cases = {
      {"120", {"100", "50"}, "120.00"},
      {"150", {"100", "50"}, "150.00"},
      {"0", {"0"}, ""},
  };
  options_.clientProfile2 = "OTLIMIT";
  for (const Case& c : cases) {
    db_.Connection();
    db::Query clear(db_.Connection(), "clear");
    // Each case clears the header and overtime rows first so cases don't add up. The employee and
    // parameter rows stay.
    clear.sql.SetText("DELETE FROM P_HTRX; DELETE FROM P_DTRXOT");
    clear.EnableEncryption("KWELD7384");
    clear.ExecSQL();
    AddHeader("E0001", {{"BASIC", "1000"}, {"OTAMT", c.header}});
    for (const std::string& amount : c.details) Overtime("1", "15", amount);
    Build();
    const std::vector<Line> lines = Written();
    if (c.total.empty()) {
      EXPECT_EQ(lines.size(), 1u);
    } else {
      ASSERT_EQ(lines.size(), 2u) << c.header;
      EXPECT_EQ(lines[1], (Line{"F99", "TOTAL OVERTIME", c.total, "", ""}));
    }
  }
}

TEST_F(AttendanceLines, ShiftAndRestDayLines) {
  AddHeader("E0001", {{"BASIC", "1000"}});
  AddDetail("P_DTRXSF", "E0001",
            {{"SHIFT_STATUS", "2"},
             {"SHIFT_DESC", "NIGHT"},
             {"SHIFT_RATE", "12.5"},
             {"SHIFT_NO", "4"},
             {"SHIFTAMT", "50"}});
  AddDetail("P_DTRXSF", "E0001",
            {{"SHIFT_STATUS", "2"}, {"SHIFT_DESC", "ZERO"}, {"SHIFTAMT", "0"}});
  db_.Insert(
      "PPARA_RD",
      {{"YEAR", "2024"}, {"RESTDAY_TYPE", "RD1"}, {"RD_DESC", "REST DAY"}, {"RESTDAY_FUND", "O"}});
  AddDetail("P_DTRXRD", "E0001",
            {{"RESTDAY_TYPE", "RD1"}, {"RATE", "80"}, {"FREQUENCY", "2"}, {"AMOUNT", "160"}});
  // XRD has no PPARA_RD row, so H02 takes the type code itself as its description.
  AddDetail("P_DTRXRD", "E0001",
            {{"RESTDAY_TYPE", "XRD"}, {"RATE", "50"}, {"FREQUENCY", "1"}, {"AMOUNT", "50"}});
  Build();
  EXPECT_EQ(Written(), (std::vector<Line>{{"A00", "", "1000.00", "", ""},
                                          {"G01", "NIGHT", "50.00", "", ""},
                                          {"H01", "REST DAY", "160.00", "", ""},
                                          {"H02", "XRD", "50.00", "", ""}}));
  // SHIFT_NO 4 fills DAYS and SHIFT_RATE 12.5 fills RATE1, both padded to six characters.
  EXPECT_EQ(Column("E0001", "G01", "DAYS"), "  4.00");
  EXPECT_EQ(Column("E0001", "G01", "RATE1"), " 12.50");
  EXPECT_EQ(Column("E0001", "G01", "TYPE1"), "A");
  EXPECT_EQ(Column("E0001", "H01", "TYPE1"), "O");
  // TYPE1 holds one character: the type code's first.
  EXPECT_EQ(Column("E0001", "H02", "TYPE1"), "X");
}

TEST_F(AttendanceLines, UnpaidLeaveTakesTheFirstFreeSide) {
  // The first unpaid-leave row fills the empty second side of A00, and later rows go on K01 lines
  // whose first side is blank. The header total of -130 is the sum -100 - 20 - 10, and the build
  // leaves no message.
  AddHeader("E0001", {{"BASIC", "1000"}, {"TOTAL_NPL", "-130"}});
  AddDetail("P_DTRXND", "E0001",
            {{"NPL_DAY_TYPE", "NPL Day-C"}, {"FREQUENCY", "1"}, {"AMOUNT", "-100"}});
  AddDetail("P_DTRXNH", "E0001",
            {{"NPL_HOUR_TYPE", "NPL Hr-N"}, {"FREQUENCY", "2.5"}, {"AMOUNT", "-20"}});
  AddDetail("P_DTRXAS", "E0001",
            {{"ABSENT_TYPE", "Absent-N#"}, {"FREQUENCY", "0.5"}, {"AMOUNT", "-10"}});
  Build();
  EXPECT_EQ(Written(), (std::vector<Line>{{"A00", "", "1000.00", "NPL Day-C", "-100.00"},
                                          {"K01", "", "", "NPL Hr-N", "-20.00"},
                                          {"K01", "", "", "Absent-N#", "-10.00"}}));
  EXPECT_EQ(Column("E0001", "A00", "TYPE2"), "O");
  // RATE2 holds the day row's FREQUENCY of 1 and, unlike RATE1, is not padded.
  EXPECT_EQ(Column("E0001", "A00", "RATE2"), "1.00");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AttendanceLines, LatenessProfile) {
  AddHeader("E0001", {{"BASIC", "1000"}, {"TOTAL_NPL", "-30"}});
  for (const char* amount : {"-10", "-20"}) {
    AddDetail("P_DTRXNH", "E0001", {{"NPL_HOUR_TYPE", "NPL Hr-C"}, {"AMOUNT", amount}});
  }
  // Under LATENESS, each of the two NPL hour rows gets its own line with desc2 set to the fixed
  // text instead of the type name.
  options_.clientProfile2 = "LATENESS";
  Build();
  const std::vector<Line> lines = Written();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].desc2, "Latesness/Undertime");
  EXPECT_EQ(lines[1].desc2, "Latesness/Undertime");
}

TEST(NplTypeFlag, OrdinaryTypes) {
  // Hr-N gives A, Absent-N# and Day-C give O, and an unlisted type falls back to A.
  EXPECT_EQ(NplTypeFlag("NPL Hr-N"), "A");
  EXPECT_EQ(NplTypeFlag("Absent-N#"), "O");
  EXPECT_EQ(NplTypeFlag("NPL Day-C"), "O");
  EXPECT_EQ(NplTypeFlag("Other"), "A");
}

}  // namespace
}  // namespace payslip::lines::testing
