/*
 * Builds the employee, code and pay group data sets the payslip dialog uses, and filters their
 * rows. The constructor writes each statement, hooks the row filters, gives the EMPLOYEE and
 * EMPSERV passwords to the data sets reading them, and opens three tables. The employee lists and
 * the allowance query share ActiveInPayrollYear, which reads wwTableGroup, so that table's state
 * decides whether rows are held back. wwTableCode filters on the public category member.
 */
#include "query/data_module_emp.h"

#include <chrono>
#include <optional>

#include "data/custom_parameters.h"
#include "data/progress.h"
#include "data/table_access.h"
#include "platform/db/field.h"

namespace payslip::query {

// The filter builds "<year>-01-01" and "<year>01" from payrollYear_, so it is expected to hold the
// year alone.
TDataModuleEmp::TDataModuleEmp(db::Connection& connection, std::string payrollYear,
                               std::string accessClause)
    : Query1(connection, "Query1"),
      wwTableEmp(connection, "wwTableEmp"),
      wwTableCode(connection, "wwTableCode"),
      wwTableGroup(connection, "wwTableGroup"),
      AdsQueryEmp(connection, "AdsQueryEmp"),
      AdsQuery1(connection, "AdsQuery1"),
      AdsQuery2(connection, "AdsQuery2"),
      AdsQueryAllw(connection, "AdsQueryAllw"),
      wwQuery1(connection, "wwQuery1"),
      AdsQueryCode(connection, "AdsQueryCode"),
      AdsQueryCustom(connection, "AdsQueryCustom"),
      payrollYear_(std::move(payrollYear)) {
  Query1.sql.Add(
      "SELECT EMPLOYEE.EMP_NO,EMPLOYEE.EMP_NAME,EMPLOYEE.PAY_GROUP,EMPLOYEE.HIRED_DATE,"
      "EMPLOYEE.LAST_PAYMENT_DATE,EMPLOYEE.TERMINATION_DATE");
  Query1.sql.Add("FROM employee,EMPSERV");
  Query1.sql.Add("WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO AND");
  Query1.sql.Add("EMPSERV.USERID = :USERID");
  Query1.onFilterRecord = [this](db::DataSet& dataSet) { return Query1FilterRecord(dataSet); };
  Query1.filtered = true;

  wwTableEmp.sql.Add("SELECT * FROM EMPLOYEE");
  wwTableEmp.SetIndexFieldNames("EMP_NO");
  wwTableEmp.onFilterRecord = [this](db::DataSet& dataSet) {
    return wwTableEmpFilterRecord(dataSet);
  };
  wwTableEmp.filtered = true;

  wwTableCode.tableName = "CODE.ADT";
  wwTableCode.SetIndexFieldNames("CODE;CATEGORY");
  wwTableCode.readOnly = true;
  wwTableCode.onFilterRecord = [this](db::DataSet& dataSet) {
    return wwTableCodeFilterRecord(dataSet);
  };
  wwTableCode.filtered = true;

  wwTableGroup.tableName = "PGRP_TRX.ADT";
  wwTableGroup.SetIndexFieldNames("PAY_GROUP;PERIOD");
  wwTableGroup.readOnly = true;

  const char* const kEmployeeColumns =
      "SELECT EMPLOYEE.EMP_NO,EMPLOYEE.EMP_NAME,EMPLOYEE.PAY_GROUP,EMPLOYEE.HIRED_DATE,"
      "EMPLOYEE.LAST_PAYMENT_DATE,EMPLOYEE.TERMINATION_DATE";
  AdsQueryEmp.sql.Add(kEmployeeColumns);
  AdsQueryEmp.sql.Add("FROM EMPLOYEE");
  // AdsQuery1 and AdsQuery2 get the same statement. Of the lists hooked below, only AdsQueryEmp
  // has its filter switched on here.
  for (db::Query* employees : {&AdsQuery1, &AdsQuery2}) {
    employees->sql.Add(kEmployeeColumns);
    employees->sql.Add("FROM \"EMPLOYEE.ADT\" employee,\"EMPSERV.ADT\" EMPSERV");
    employees->sql.Add("WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO AND");
    employees->sql.Add("EMPSERV.USERID = :USERID");
    employees->sql.Add("ORDER BY EMPLOYEE.EMP_NO");
  }
  AdsQueryAllw.sql.Add("SELECT * FROM \"ALLOWNCE.adt\" ALLOWNCE");
  AdsQueryAllw.sql.Add("WHERE ALLOWNCE.\"YEAR\" =:YEAR");
  AdsQueryAllw.SetIndexFieldNames("ALLOW_CODE;YEAR");
  for (db::Query* list : {&AdsQueryEmp, &AdsQuery1, &AdsQuery2, &AdsQueryAllw}) {
    list->onFilterRecord = [this](db::DataSet& dataSet) { return ActiveInPayrollYear(dataSet); };
  }
  AdsQueryEmp.filtered = true;

  wwTableGroup.Close();
  // These seven data sets receive both tables' passwords before any of them is opened.
  for (db::Query* employees :
       {&Query1, &wwTableEmp, &AdsQueryEmp, &AdsQuery1, &AdsQuery2, &wwQuery1, &AdsQueryCode}) {
    data::GiveTablePassword(*employees, "EMPLOYEE");
    data::GiveTablePassword(*employees, "EMPSERV");
  }
  data::CustomParameterQuery setting(connection, "adsqrySetting");
  // Under that custom setting wwTableEmp drops its statement and selects only employees with a
  // number, narrowed by accessClause appended as the next line.
  if (setting.Lookup("CUSTOMID1", "GALVINE") == "GALVINE") {
    wwTableEmp.sql.Clear();
    wwTableEmp.sql.Add("SELECT * FROM EMPLOYEE WHERE EMP_NO is not Null");
    wwTableEmp.sql.Add(accessClause);
  }

  data::ProgressShow(3, "Opening file wwTableEmp in progress, please wait !");
  wwTableEmp.Open();
  data::ProgressShow(3, "Opening file wwTableCode in progress, please wait !");
  wwTableCode.Open();
  wwTableGroup.Open();
  data::ProgressHide();
}

// Closes the open tables and queries, then unprepares all nine queries.
TDataModuleEmp::~TDataModuleEmp() {
  wwTableGroup.Close();
  wwTableCode.Close();
  wwTableEmp.Close();
  wwQuery1.Close();
  Query1.Close();
  for (db::Query* query : {&Query1, &wwTableEmp, &AdsQueryEmp, &AdsQuery1, &AdsQuery2,
                           &AdsQueryAllw, &wwQuery1, &AdsQueryCode, &AdsQueryCustom}) {
    query->Unprepare();
  }
}

bool TDataModuleEmp::ActiveInPayrollYear(db::DataSet& employees) {
  // Every row passes while wwTableGroup is closed, as it is until the end of the constructor.
  if (!wwTableGroup.Active()) return true;
  db::Field* lastPayment = employees.FindField("LAST_PAYMENT_DATE");
  if (lastPayment == nullptr || employees.FindField("PAY_GROUP") == nullptr) return true;
  const std::optional<Date> lastPaid = lastPayment->AsDate();
  if (!lastPaid) return true;
  // Worked example: year "2024" starts at 2024-01-01. If PGRP_TRX has the key (PAY_GROUP,
  // "202401") with START_DATE 2023-12-26, that date wins, and an employee last paid on 2023-12-28
  // stays listed.
  std::optional<Date> start = ParseIsoDate(payrollYear_ + "-01-01");
  const std::string payGroup = employees.FieldByName("PAY_GROUP").AsText();
  if (wwTableGroup.FindKey({db::Value(payGroup), db::Value(payrollYear_ + "01")})) {
    if (auto groupStart = wwTableGroup.FieldByName("START_DATE").AsDate()) start = groupStart;
  }
  // A year text that does not parse as a date keeps every employee.
  return !start || *lastPaid >= *start;
}

bool TDataModuleEmp::Query1FilterRecord(db::DataSet& dataSet) {
  return ActiveInPayrollYear(dataSet);
}

bool TDataModuleEmp::wwTableEmpFilterRecord(db::DataSet& dataSet) {
  return ActiveInPayrollYear(dataSet);
}

bool TDataModuleEmp::wwTableCodeFilterRecord(db::DataSet& dataSet) {
  // Only rows whose CATEGORY equals category exactly pass; with category empty, only rows with an
  // empty CATEGORY show.
  return dataSet.FieldByName("CATEGORY").AsText() == category;
}

}  // namespace payslip::query
