/*
 * Runs the line builder against differently shaped databases. ReshapeDatabase recreates the
 * fixture's file from the payroll schema, minus chosen tables and PAYSLIP columns. Because this
 * empties the database, callers run SetUp again afterwards. TableExists is checked on dictionary
 * and free-table connections. ApplyJobOrderBaseWage copies a period's JOBORDER_HD base wages into
 * one user's EMPSERV.NEW_SALARY, and the build shows that salary in A00's AMT3 under a client
 * profile. A PAYSLIP table without AMT7 and AMT8 still takes benefit lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lines/earnings_lines.h"
#include "lines/line_fixture.h"
#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

// Databases differ: JOBORDER_HD is absent from many, and older line tables lack AMT7
// and AMT8. The builder must work with each shape.
namespace payslip::lines::testing {
namespace {

// A payroll database like the fixture's, but without `tables` and without the
// line table columns `lineColumns`.
void ReshapeDatabase(payslip::testing::PayrollDatabase& db, const std::vector<std::string>& tables,
                     const std::vector<std::string>& lineColumns) {
  std::vector<db::TableSchema> schema = payroll::PayrollTables();
  // Tables are removed by exact name match; names not in the schema are ignored.
  std::erase_if(schema, [&](const db::TableSchema& table) {
    return std::find(tables.begin(), tables.end(), table.name) != tables.end();
  });
  for (db::TableSchema& table : schema) {
    // Column removal applies only to the PAYSLIP line table.
    if (table.name != "PAYSLIP") continue;
    std::erase_if(table.columns, [&](const db::ColumnSchema& column) {
      return std::find(lineColumns.begin(), lineColumns.end(), column.name) != lineColumns.end();
    });
  }
  // The connection is closed while the file is recreated and reopened afterwards, so the fixture's
  // later queries use the new shape.
  db.Connection().Close();
  db::CreateDatabase(db.Path(), schema, std::string(payroll::kTablePassword), true);
  db.Connection().Open();
}

// Eight cases: each of present, removed, encrypted and unknown tables on both connection kinds;
// EMPSERV needs the table password to be found.
TEST(TableExists, OnDictionaryAndFreeTables) {
  struct Case {
    bool freeTables;
    std::vector<std::string> without;
    std::string table;
    bool exists;
  };
  const std::vector<Case> cases = {
      {true, {}, "JOBORDER_HD", true},
      {true, {"JOBORDER_HD"}, "JOBORDER_HD", false},
      {true, {}, "EMPSERV", true},  // encrypted: opened with the table password
      {true, {}, "NOSUCHTABLE", false},
      {false, {}, "JOBORDER_HD", true},
      {false, {"JOBORDER_HD"}, "JOBORDER_HD", false},
      {false, {}, "EMPSERV", true},
      {false, {}, "NOSUCHTABLE", false},
  };
  for (const Case& c : cases) {
    payslip::testing::PayrollDatabase db(c.freeTables, c.without);
    // freeTables false must give a dictionary connection, otherwise the case would test the wrong
    // kind.
    ASSERT_EQ(db.Connection().IsDictionary(), !c.freeTables);
    EXPECT_EQ(TableExists(db.Connection(), c.table), c.exists)
        << (c.freeTables ? "free tables " : "dictionary ") << c.table
        << (c.without.empty() ? "" : " (removed)");
  }
}

// E0001 is expected to read 3000.00 when no base wage is applied; E0002 gets NEW_SALARY 2000
// explicitly.
class JobOrderBaseWage : public LineBuildTest {
 protected:
  void SetUp() override {
    AddEmployee("E0001");
    AddHeader("E0001", {{"BASIC", "3000"}});
    AddEmployee("E0002", "S", {}, {{"NEW_SALARY", "2000"}});
    AddHeader("E0002", {{"BASIC", "2000"}});
  }
  void JobOrder(const std::string& employee, const std::string& period,
                const std::string& baseWage) {
    db_.Insert("JOBORDER_HD", {{"EMP_NO", employee}, {"PERIOD", period}, {"BASE_WAGE", baseWage}});
  }
  // Returns the user's NEW_SALARY as two-decimal text, or "<no row>" when that employee has no
  // service row for the user. The static overload reads through any connection, such as a second
  // database.
  std::string Salary(const std::string& employee, const std::string& user = kUser) {
    return Salary(employee, user, db_.Connection());
  }
  static std::string Salary(const std::string& employee, const std::string& user,
                            db::Connection& connection) {
    db::Query query(connection, "salary");
    query.sql.Add("SELECT NEW_SALARY FROM EMPSERV WHERE EMP_NO = :EMP AND USERID = :USERID");
    query.ParamByName("EMP").SetText(employee);
    query.ParamByName("USERID").SetText(user);
    query.EnableEncryption(std::string(payroll::kTablePassword));
    query.Open();
    return query.Eof() ? "<no row>" : query.FieldByName("NEW_SALARY").AsMoney().ToText(2);
  }
};

// Only the current period's nonzero base wage is applied: E0001 becomes 3500, E0002's base wage of
// 0 leaves 2000, and the 202405 row is ignored. Another user's row is left alone, no row is
// created for E0009, and nothing is shown to a user who is not privileged.
TEST_F(JobOrderBaseWage, BaseWagesOfThePeriodBecomeTheUsersSalaries) {
  db_.Insert("EMPSERV", {{"EMP_NO", "E0001"}, {"USERID", "OTHER"}, {"NEW_SALARY", "3000"}});
  JobOrder("E0001", kPeriod, "3500");
  JobOrder("E0002", kPeriod, "0");
  JobOrder("E0001", "202405", "9999");
  JobOrder("E0009", kPeriod, "4000");  // no service row
  ApplyJobOrderBaseWage(db_.Connection(), kPeriod, kUser, false);
  EXPECT_EQ(Salary("E0001"), "3500.00");
  EXPECT_EQ(Salary("E0002"), "2000.00");
  EXPECT_EQ(Salary("E0001", "OTHER"), "3000.00");
  EXPECT_EQ(Salary("E0009"), "<no row>");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(JobOrderBaseWage, BuildShowsTheJobOrderSalaryOnTheBasicLine) {
  struct Case {
    const char* name;
    std::string profile;
    std::string profile1;
    std::string mainWindowPeriod;
    std::string salary;
  };
  // Without either profile field the salary stays 3000. Either profile field applies the current
  // period's 3500, and a main-window period of 202405 selects that period's 3600 instead.
  const std::vector<Case> cases = {
      {"no profile", "", "", "", "3000"},
      {"profile", "TORVALE_NETWORK", "", "", "3500"},
      {"profile 1", "", "TORVALE_NETWORK", "", "3500"},
      {"main window period", "", "TORVALE_NETWORK", "202405", "3600"},
  };
  JobOrder("E0001", kPeriod, "3500");
  JobOrder("E0001", "202405", "3600");
  for (const Case& c : cases) {
    // The previous case's build changed NEW_SALARY, so each case starts again from 3000.
    db::Query reset(db_.Connection(), "reset");
    reset.sql.Add("UPDATE EMPSERV SET NEW_SALARY = 3000 WHERE EMP_NO = 'E0001'");
    reset.EnableEncryption(std::string(payroll::kTablePassword));
    reset.ExecSQL();
    options_.clientProfile = c.profile;
    options_.clientProfile1 = c.profile1;
    options_.mainWindowPeriod = c.mainWindowPeriod;
    Build();
    EXPECT_EQ(Column("E0001", "A00", "AMT3"), c.salary) << c.name;
    // AMT1 still comes from the header BASIC; only AMT3 shows the applied salary, and E0002, with
    // no job order, keeps 2000.
    EXPECT_EQ(Column("E0001", "A00", "AMT1"), "3000") << c.name;
    EXPECT_EQ(Column("E0002", "A00", "AMT3"), "2000") << c.name;
  }
}

// For a privileged user, each change produces one message with the base wage as stored ("3250.5"),
// while the salary reads back as 3250.50. E0001's row belongs to kUser, so it is untouched.
TEST_F(JobOrderBaseWage, PrivilegedUserSeesEachChange) {
  AddEmployee("E0003", "S", {}, {}, "WOLFRAMZ");
  JobOrder("E0003", kPeriod, "3250.5");
  JobOrder("E0001", kPeriod, "3500");  // not a service row of this user
  ApplyJobOrderBaseWage(db_.Connection(), kPeriod, "WOLFRAMZ", true);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"EMPLOYE#E0003  salary 3250.5"}));
  EXPECT_EQ(Salary("E0003", "WOLFRAMZ"), "3250.50");
  EXPECT_EQ(Salary("E0001"), "3000.00");
}

// The build applies base wages under this profile either way; the change message appears only once
// privilegedUser is set.
TEST_F(JobOrderBaseWage, TheBuildShowsTheChangesWhenTheOptionsSaySo) {
  AddEmployee("E0003", "S", {}, {}, "WOLFRAMZ");
  JobOrder("E0003", kPeriod, "3250.5");
  options_.clientProfile1 = "TORVALE_NETWORK";
  options_.userId = "WOLFRAMZ";
  Build();
  EXPECT_TRUE(Messages().empty());
  options_.privilegedUser = true;
  Build();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"EMPLOYE#E0003  salary 3250.5"}));
}

TEST_F(JobOrderBaseWage, NothingHappensWithoutTheJobOrderTable) {
  // The reshape empties the database, so SetUp repopulates the employees and headers.
  ReshapeDatabase(db_, {"JOBORDER_HD"}, {});
  SetUp();
  options_.clientProfile1 = "TORVALE_NETWORK";
  Build();
  EXPECT_EQ(Column("E0001", "A00", "AMT3"), "3000");
  EXPECT_EQ(Salary("E0001"), "3000.00");
  EXPECT_TRUE(Messages().empty());

  // The same absence is checked on a dictionary database: applying base wages there leaves the
  // salary unchanged.
  payslip::testing::PayrollDatabase dictionary(false, {"JOBORDER_HD"});
  dictionary.Insert("EMPSERV", {{"EMP_NO", "E0001"}, {"USERID", kUser}, {"NEW_SALARY", "3000"}});
  ApplyJobOrderBaseWage(dictionary.Connection(), kPeriod, kUser, false);
  EXPECT_EQ(Salary("E0001", kUser, dictionary.Connection()), "3000.00");
}

class LineTableWithoutBenefitTotals : public LineBuildTest {
 protected:
  void SetUp() override {
    ReshapeDatabase(db_, {}, {"AMT7", "AMT8"});
    AddEmployee("E0001");
    AddHeader("E0001", {{"BASIC", "3000"}, {"CPFEMPEE", "-600"}});
    AddAllowanceCode("CAR", "CAR BENEFIT", {{"IS_ABSENT", "X"}});
    AddAllowanceCode("CARD", "CAR DEDUCTION", {{"IS_ABSENT", "X"}});
    AddAllowanceCode("TRANS", "TRANSPORT");
  }
};

// Confirms the reshaped PAYSLIP really lacks both columns before building.
TEST_F(LineTableWithoutBenefitTotals, BenefitsAreWrittenWithoutTheirTotals) {
  const std::optional<db::TableSchema> table = db_.Connection().DescribeTable("PAYSLIP");
  ASSERT_TRUE(table);
  for (const db::ColumnSchema& column : table->columns) {
    ASSERT_NE(column.name, "AMT7");
    ASSERT_NE(column.name, "AMT8");
  }
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "TRANS"}, {"AMOUNT", "100"}});
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "CAR"}, {"AMOUNT", "500"}});
  AddDetail("P_DTRXAW", "E0001", {{"ALLW_DED_CODE", "CARD"}, {"AMOUNT", "-300"}});
  Build();
  std::vector<Line> lines = Lines("E0001");
  ASSERT_EQ(lines.size(), 17u);
  lines.resize(3);
  // Benefits still print without the total columns. The benefit earning goes to J99, and the
  // benefit deduction sits beside TRANSPORT on J01, with no message shown.
  EXPECT_EQ(lines, (std::vector<Line>{{"A00", "", "3000.00", "EMPLOYEE CPF", "-600.00"},
                                      {"J01", "TRANSPORT", "100.00", "CAR DEDUCTION", "-300.00"},
                                      {"J99", "CAR BENEFIT", "500.00", "", ""}}));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace payslip::lines::testing
