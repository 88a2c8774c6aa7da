/*
 * Gathers the five table groups into one list, result tables first and query tables last, built on
 * first call.
 */
#include "payroll/payroll_tables.h"

#include "payroll/table_groups.h"

namespace payslip::payroll {

namespace {

std::vector<db::TableSchema> BuildPayrollTables() {
  std::vector<db::TableSchema> tables;
  for (auto group :
       {PayrollResultTables(), EmployeeTables(), SetupTables(), ModuleTables(), QueryTables()}) {
    for (auto& table : group) tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace

const std::vector<db::TableSchema>& PayrollTables() {
  // Built once, this static stays valid for the whole run.
  static const std::vector<db::TableSchema> tables = BuildPayrollTables();
  return tables;
}

}  // namespace payslip::payroll
