#include "query/data_module_emp.h"

#include <chrono>
#include <optional>

#include "data/custom_parameters.h"
#include "data/progress.h"
#include "data/table_access.h"
#include "platform/db/field.h"

namespace payslip::query {

TDataModuleEmp::TDataModuleEmp(db::Connection& connection, std::string payrollYear,
                               std::string accessClause)
    : Query1(connection, "Query1"),
      wwTableEmp(connection, "wwTableEmp"),
      wwTableCode(connection, "wwTableCode"),
      wwTableGroup(connection, "wwTableGroup"),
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

  wwTableGroup.Close();
  for (db::Query* employees : {&Query1, &wwTableEmp}) {
    data::GiveTablePassword(*employees, "EMPLOYEE");
    data::GiveTablePassword(*employees, "EMPSERV");
  }
  data::CustomParameterQuery setting(connection, "adsqrySetting");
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

TDataModuleEmp::~TDataModuleEmp() {
  wwTableGroup.Close();
  wwTableCode.Close();
  wwTableEmp.Close();
  Query1.Close();
  Query1.Unprepare();
  wwTableEmp.Unprepare();
}

bool TDataModuleEmp::ActiveInPayrollYear(db::DataSet& employees) {
  if (!wwTableGroup.Active()) return true;
  const std::optional<Date> lastPaid = employees.FieldByName("LAST_PAYMENT_DATE").AsDate();
  if (!lastPaid) return true;
  std::optional<Date> start = ParseIsoDate(payrollYear_ + "-01-01");
  const std::string payGroup = employees.FieldByName("PAY_GROUP").AsText();
  if (wwTableGroup.FindKey({db::Value(payGroup), db::Value(payrollYear_ + "01")})) {
    if (auto groupStart = wwTableGroup.FieldByName("START_DATE").AsDate()) start = groupStart;
  }
  return !start || *lastPaid >= *start;
}

bool TDataModuleEmp::Query1FilterRecord(db::DataSet& dataSet) {
  return ActiveInPayrollYear(dataSet);
}

bool TDataModuleEmp::wwTableEmpFilterRecord(db::DataSet& dataSet) {
  return ActiveInPayrollYear(dataSet);
}

bool TDataModuleEmp::wwTableCodeFilterRecord(db::DataSet& dataSet) {
  return dataSet.FieldByName("CATEGORY").AsText() == category;
}

}  // namespace payslip::query
