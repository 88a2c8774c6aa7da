#pragma once

#include <string>

namespace payslip::db {
class DataSet;
}

namespace payslip::query {

// The editor's filter of employees active in a payroll year, over the pay group
// periods (PGRP_TRX in PAY_GROUP;PERIOD order). An employee is left out when last
// paid before the start of the group's January period, or hired after the end of
// its December period (31 December of the year when the group has no December
// period, so a missing period hides nobody hired within the year).
class PayrollYearFilter {
 public:
  PayrollYearFilter(db::DataSet& groupPeriods, std::string payrollYear);

  // For the current row of `employees` (PAY_GROUP, HIRED_DATE, LAST_PAYMENT_DATE).
  bool Accepts(db::DataSet& employees) const;

 private:
  db::DataSet& groupPeriods_;
  std::string payrollYear_;
};

}  // namespace payslip::query
