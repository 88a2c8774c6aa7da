/*
 * Tests TDataModuleEmp against a PayrollDatabase fixture. It checks which employees its tables and
 * queries list for a payroll year, a user and an access clause, and how its code table follows
 * `category`. AddEmployee writes an EMPLOYEE row and the EMPSERV row that links it to a user.
 * EmployeeList rebuilds Query1 from the shared base select, so one module can be queried for
 * several users.
 */
#include "query/data_module_emp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/field.h"
#include "query/base_employee_select.h"
#include "support/payroll_database.h"

namespace payslip::query {
namespace {

std::vector<std::string> Values(db::DataSet& dataSet, const std::string& field) {
  std::vector<std::string> values;
  // Walks the dataset from its first record, collecting one field's text per record.
  for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
    values.push_back(dataSet.FieldByName(field).AsText());
  }
  return values;
}

class DataModuleEmpTest : public ::testing::Test {
 protected:
  void AddEmployee(const std::string& empNo, const std::string& payGroup,
                   const std::string& lastPaid, const std::string& user = "ADMIN") {
    database_.Insert("EMPLOYEE", {{"EMP_NO", empNo},
                                  {"EMP_NAME", "NAME " + empNo},
                                  {"PAY_GROUP", payGroup},
                                  {"LAST_PAYMENT_DATE", lastPaid}});
    database_.Insert("EMPSERV", {{"EMP_NO", empNo}, {"USERID", user}});
  }

  std::vector<std::string> EmployeeList(TDataModuleEmp& module, const std::string& user) {
    // Query1 is closed before its SQL is cleared and rebuilt, so it can be reopened with the new
    // text.
    module.Query1.Close();
    module.Query1.sql.Clear();
    AddBaseEmployeeSelect(module.Query1, user);
    // Ordering by number keeps comparisons independent of insertion order.
    module.Query1.sql.Add("  order by employee.emp_no ");
    module.Query1.Open();
    return Values(module.Query1, "EMP_NO");
  }

  payslip::testing::PayrollDatabase database_;
};

TEST_F(DataModuleEmpTest, EmployeesLastPaidBeforeThePayrollYearAreHidden) {
  // MONTHLY's year starts on 1 January; WEEKLY's on 28 December of the year before.
  database_.Insert("PGRP_TRX",
                   {{"PAY_GROUP", "WEEKLY"}, {"PERIOD", "202401"}, {"START_DATE", "2023-12-28"}});
  AddEmployee("E01", "MONTHLY", "");
  AddEmployee("E02", "MONTHLY", "2023-12-31");
  AddEmployee("E03", "MONTHLY", "2024-01-01");
  AddEmployee("E04", "WEEKLY", "2023-12-29");
  AddEmployee("E05", "WEEKLY", "2023-12-27");
  AddEmployee("E06", "MONTHLY", "", "CLERK");
  TDataModuleEmp module(database_.Connection(), "2024", "");
  // E02 and E05 were last paid before their group's year start, so they are hidden. E04 falls
  // after WEEKLY's earlier start, and an empty date keeps E01 listed; E06 belongs to CLERK.
  EXPECT_EQ(EmployeeList(module, "ADMIN"), (std::vector<std::string>{"E01", "E03", "E04"}));
  EXPECT_EQ(EmployeeList(module, "CLERK"), std::vector<std::string>{"E06"});
  // wwTableEmp is not limited to a user, so it lists every user's employees, still without E02 and
  // E05.
  EXPECT_EQ(Values(module.wwTableEmp, "EMP_NO"),
            (std::vector<std::string>{"E01", "E03", "E04", "E06"}));
}

TEST_F(DataModuleEmpTest, AUserIdWithAQuoteSelectsOnlyItsOwnRecords) {
  AddEmployee("E01", "MONTHLY", "", "O'NEIL");
  AddEmployee("E02", "MONTHLY", "", "ADMIN");
  TDataModuleEmp module(database_.Connection(), "2024", "");
  EXPECT_EQ(EmployeeList(module, "O'NEIL"), std::vector<std::string>{"E01"});
  // A user id containing quotes matches only as a literal value, so this one selects nobody.
  EXPECT_EQ(EmployeeList(module, "x' OR 'a'='a"), std::vector<std::string>{});
}

TEST_F(DataModuleEmpTest, CodeTableShowsOneCategory) {
  database_.Insert("CODE", {{"CATEGORY", "DEP"}, {"CODE", "FIN"}});
  database_.Insert("CODE", {{"CATEGORY", "DEP"}, {"CODE", "ADM"}});
  database_.Insert("CODE", {{"CATEGORY", "CST"}, {"CODE", "C100"}});
  TDataModuleEmp module(database_.Connection(), "2024", "");
  module.category = "DEP";
  // Only DEP rows are listed, in code order, even though they were inserted the other way round.
  EXPECT_EQ(Values(module.wwTableCode, "CODE"), (std::vector<std::string>{"ADM", "FIN"}));
  module.category = "CST";
  EXPECT_EQ(Values(module.wwTableCode, "CODE"), std::vector<std::string>{"C100"});
  module.category = "";
  // An empty category lists nothing, not every row.
  EXPECT_TRUE(Values(module.wwTableCode, "CODE").empty());
}

TEST_F(DataModuleEmpTest, GalvineListsEmployeesWithTheAccessClause) {
  database_.Insert(
      "CUSTOM",
      {{"MODULE", "CUSTOMID1"}, {"PARAMETER", "GALVINE"}, {"PARAMETER_VALUE", "GALVINE"}});
  AddEmployee("E01", "MONTHLY", "");
  AddEmployee("E02", "MONTHLY", "");
  // With the GALVINE custom parameter stored, the access clause passed to the constructor limits
  // wwTableEmp, here excluding E01.
  TDataModuleEmp module(database_.Connection(), "2024", " and EMP_NO <> 'E01'");
  EXPECT_EQ(Values(module.wwTableEmp, "EMP_NO"), std::vector<std::string>{"E02"});
}

TEST_F(DataModuleEmpTest, EveryEmployeeListReadsWithItsPasswordsAndItsFilter) {
  AddEmployee("E02", "MONTHLY", "2023-12-31");
  AddEmployee("E01", "MONTHLY", "");
  AddEmployee("E03", "MONTHLY", "", "CLERK");
  database_.Insert("ALLOWNCE", {{"ALLOW_CODE", "TRANS"}, {"YEAR", "2024"}});
  database_.Insert("ALLOWNCE", {{"ALLOW_CODE", "MEAL"}, {"YEAR", "2023"}});
  TDataModuleEmp module(database_.Connection(), "2024", "");
  module.AdsQueryEmp.Open();
  // AdsQueryEmp applies the payroll-year rule without a user, so E02 is dropped and CLERK's E03 is
  // kept.
  EXPECT_EQ(Values(module.AdsQueryEmp, "EMP_NO"), (std::vector<std::string>{"E01", "E03"}));
  module.AdsQuery1.ParamByName("USERID").SetText("ADMIN");
  module.AdsQuery1.Open();
  // AdsQuery1 takes a USERID and keeps E02, so it does not apply the year rule.
  EXPECT_EQ(Values(module.AdsQuery1, "EMP_NO"), (std::vector<std::string>{"E01", "E02"}));
  module.AdsQuery2.filtered = true;
  module.AdsQuery2.ParamByName("USERID").SetText("ADMIN");
  module.AdsQuery2.Open();
  // With `filtered` set, AdsQuery2 also drops E02.
  EXPECT_EQ(Values(module.AdsQuery2, "EMP_NO"), std::vector<std::string>{"E01"});
  module.AdsQueryAllw.filtered = true;
  module.AdsQueryAllw.ParamByName("YEAR").SetText("2024");
  module.AdsQueryAllw.Open();
  // Filtering by YEAR keeps only that year's allowance.
  EXPECT_EQ(Values(module.AdsQueryAllw, "ALLOW_CODE"), std::vector<std::string>{"TRANS"});
}

TEST(DataModuleEmp, OpensOnAFreeTableDatabaseWithItsPasswords) {
  payslip::testing::PayrollDatabase database;
  TDataModuleEmp module(database.Connection(), "2024", "");
  EXPECT_TRUE(module.wwTableEmp.Active());
  EXPECT_TRUE(module.wwTableCode.Active());
  EXPECT_TRUE(module.wwTableGroup.Active());
  // Query1 stays closed until a caller gives it SQL.
  EXPECT_FALSE(module.Query1.Active());
}

}  // namespace
}  // namespace payslip::query
