/*
 * Checks the builders of the preview's SQL: the ORDER BY clause for each sort choice, and the line
 * query that ends with it. It also checks the period-header and year-to-date statements. Their
 * cycle filter, period comparison and source table depend on the cycle choice, the range mode and
 * the history option. The last test opens every statement on a real payroll database, to show that
 * each one runs and exposes the columns the report reads.
 */
#include "run/preview_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/query.h"
#include "support/payroll_database.h"

namespace payslip::run {
namespace {

// Newline-joined so expectations can match text that spans several builder lines.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(PreviewStatements, SortChoicesOrderTheLines) {
  EXPECT_EQ(SortClause(10), "ORDER BY EMPSERV.\"COMPANY\",EMPSERV.DEPARTMENT,EMPLOYEE.\"EMP_NO\"");
  EXPECT_EQ(SortClause(4),
            "ORDER BY EMPLOYEE.\"SUPERVISOR_CODE\", EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"");
  // Choice 12 gives the same clause as choice 0.
  EXPECT_EQ(SortClause(12), SortClause(0));
  // The line query ends with the sort clause plus PERIOD,PRTLINE, so each employee's lines keep
  // period and print-line order.
  EXPECT_EQ(LineQueryLines(4, false).back(), SortClause(4) + ",PERIOD,PRTLINE");
}

TEST(PreviewStatements, PeriodHeadersFollowTheCyclesAndTheMode) {
  // Mid-and-end with E and C3 selected; the expected filter ORs E, M, C, 3 and C again, one per
  // line.
  const std::string single = Joined(PeriodHeaderQueryLines(
      payroll::CycleChoice::FromIndex(payroll::kCycleMidAndEnd, "E", "C3"), false, {}));
  EXPECT_NE(single.find("WHERE   PERIOD=:PERIOD  and"), std::string::npos);
  EXPECT_NE(single.find("( ( P_HTRX.\"CYCLE\" = 'E' ) or\n( P_HTRX.\"CYCLE\" = 'M' )\n"
                        "or ( P_HTRX.\"CYCLE\" = 'C' )\nor ( P_HTRX.\"CYCLE\" = '3' )\n"
                        "or ( P_HTRX.\"CYCLE\" = 'C' )\n)\n"),
            std::string::npos)
      << single;
  EXPECT_NE(single.find("FROM P_HTRX\n"), std::string::npos);

  // Range mode compares PERIOD with >=, and history reads OP_HTRX under the P_HTRX alias, so the
  // column names stay the same.
  const std::string range = Joined(PeriodHeaderQueryLines(
      payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E"), true, {.history = true}));
  EXPECT_NE(range.find("WHERE  PERIOD>=:PERIOD  and"), std::string::npos);
  EXPECT_NE(range.find("(( P_HTRX.\"CYCLE\" = 'E' )\n)\n"), std::string::npos);
  EXPECT_NE(range.find("FROM OP_HTRX AS P_HTRX"), std::string::npos);
  EXPECT_NE(Joined(YearToDateQueryLines({.history = true})).find("FROM OP_HTRX AS P_HTRX"),
            std::string::npos);
}

// The statements run on a real database and give the columns the report reads.
TEST(PreviewStatements, RunOnThePayrollTables) {
  payslip::testing::PayrollDatabase database;
  database.Insert("EMPLOYEE", {{"EMP_NO", "E1"}, {"EMP_NAME", "TAN WEI MING"}});
  database.Insert("EMPSERV", {{"EMP_NO", "E1"}, {"USERID", "ADMIN"}, {"DEPARTMENT", "FIN"}});
  database.Insert("PAYSLIP", {{"USERID", "ADMIN"},
                              {"PERIOD", "202406"},
                              {"EMP_NO", "E1"},
                              {"PRTLINE", "A00"},
                              {"AMT1", "10"}});
  database.Insert("P_HTRX",
                  {{"PERIOD", "202406"}, {"CYCLE", "E"}, {"EMPCODE", "E1"}, {"NETT_WAGE", "10"}});
  // Sort choices 0 to 11; only choice 5 sets the mailbox flag, and with it this data returns no
  // line.
  for (int sort = 0; sort < 12; ++sort) {
    db::Query lines(database.Connection(), "AdsQueryEmp");
    lines.EnableEncryption("KWELD7384");
    for (const std::string& line : LineQueryLines(sort, sort == 5)) lines.sql.Add(line);
    lines.ParamByName("USERID").SetText("ADMIN");
    if (sort == 5) lines.ParamByName("MAILBOX").SetText(kFenworthixMailbox);
    lines.Open();
    EXPECT_EQ(lines.RecordCount(), sort == 5 ? 0 : 1) << sort;
    // PERIODEMPCODE joins period and employee code, 202406 + E1; with no row the field reads as
    // empty.
    EXPECT_EQ(lines.FieldByName("PERIODEMPCODE").AsText(), sort == 5 ? "" : "202406E1");
    EXPECT_NE(lines.FindField("DEPARTMENT_CODE"), nullptr);
    EXPECT_NE(lines.FindField("EMP_NO"), nullptr);
  }
  db::Query headers(database.Connection(), "AdsQueryHTRX");
  headers.EnableEncryption("KWELD7384");
  for (const std::string& line : PeriodHeaderQueryLines(
           payroll::CycleChoice::FromIndex(payroll::kCycleEndMonth, "E", "B"), false, {})) {
    headers.sql.Add(line);
  }
  headers.ParamByName("PERIOD").SetText("202406");
  headers.Open();
  // The single June header reads back its NETT_WAGE of 10 as money.
  EXPECT_EQ(headers.FieldByName("NETT_WAGE").AsMoney(), Money::FromUnits(10));
  db::Query ytd(database.Connection(), "AdsQueryHTRXYTD");
  ytd.EnableEncryption("KWELD7384");
  for (const std::string& line : YearToDateQueryLines({})) ytd.sql.Add(line);
  // The year-to-date query takes its range as PERIOD1 and PERIOD2; 202401 to 202406 covers the
  // June header.
  ytd.ParamByName("PERIOD1").SetText("202401");
  ytd.ParamByName("PERIOD2").SetText("202406");
  ytd.Open();
  EXPECT_EQ(ytd.FieldByName("EMPCODE").AsText(), "E1");
}

}  // namespace
}  // namespace payslip::run
