#pragma once

#include <string>

#include "platform/db/query.h"
#include "platform/db/table.h"

namespace payslip::query {

// The employee data module: the employee and code lists the payslip dialog offers
// for its ranges. Its employee lists hide staff whose last payment came before
// the payroll year began; its code table shows one category at a time. The
// dialog creates it and frees it with itself.
class TDataModuleEmp {
 public:
  // Opens the employee table, the code table and the pay group periods, with the
  // progress window telling which. `accessClause` restricts the employee table
  // under the GALVINE profile. Raises the database's error when one cannot be opened.
  // REQUIRES: connection open.
  TDataModuleEmp(db::Connection& connection, std::string payrollYear, std::string accessClause);
  ~TDataModuleEmp();
  TDataModuleEmp(const TDataModuleEmp&) = delete;
  TDataModuleEmp& operator=(const TDataModuleEmp&) = delete;

  // The dialog's employee list; the dialog writes its text before opening it.
  db::Query Query1;
  db::Query wwTableEmp;
  // CODE.ADT, showing only the rows of `category`.
  db::Table wwTableCode;
  // Pay group periods, read by the activity filter.
  db::Table wwTableGroup;
  // Employee lists of the dialog's other ranges: all employees, and the user's
  // employees (USERID bound) in number order. Set `filtered` to hide those who
  // left before the payroll year.
  db::Query AdsQueryEmp;
  db::Query AdsQuery1;
  db::Query AdsQuery2;
  // The allowances of a year (YEAR bound), in ALLOW_CODE;YEAR order.
  db::Query AdsQueryAllw;
  // Statements their users write.
  db::Query wwQuery1;
  db::Query AdsQueryCode;
  db::Query AdsQueryCustom;

  // The category wwTableCode shows ("DEP"); set it, then move through the table.
  std::string category;

  // Filters, called for each row while the data set is filtered.
  bool Query1FilterRecord(db::DataSet& dataSet);
  bool wwTableEmpFilterRecord(db::DataSet& dataSet);
  bool wwTableCodeFilterRecord(db::DataSet& dataSet);

  const std::string& PayrollYear() const { return payrollYear_; }

 private:
  // False for an employee whose LAST_PAYMENT_DATE lies before the start of the
  // payroll year (the pay group's January period, else 1 January). Rows without
  // those fields (allowances) pass.
  bool ActiveInPayrollYear(db::DataSet& employees);

  std::string payrollYear_;
};

}  // namespace payslip::query
