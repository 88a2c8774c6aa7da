/*
 * Declares the four tables of the remote pay advice database and hands them out as one list built
 * on first use; every table is plain.
 */
#include "payroll/column_builders.h"
#include "payroll/payroll_tables.h"
#include "payroll/table_groups.h"

namespace payslip::payroll {

namespace {

using columns::Code;
using columns::Date;
using columns::EmpNo;
using columns::Key;
using columns::Text;
using columns::UniqueKey;

constexpr bool kPlain = false;

// EMPLOYEE's columns are listed here, while INTPASS, TPAYSLIP and ERRORLOG take theirs from
// LoginPasswordColumns, PayAdviceColumns and LogColumns. TPAYSLIP's unique key allows one
// published payslip per employee, period and cycle.
std::vector<db::TableSchema> BuildRemoteAdviceTables() {
  return {
      // The employees the self-service knows; E_PASS is their login password.
      {.name = "EMPLOYEE",
       .columns = {EmpNo("EMP_NO"), Text("EMP_NAME", 60), Code("PAY_GROUP"), Date("HIRED_DATE"),
                   Date("TERMINATION_DATE"), Code("DEPARTMENT_CODE"), Code("COST_CENTRE_CODE"),
                   Text("EMP_ALIAS", 40), Text("E_PASS", 20), Text("EMAIL_AC_NO", 60),
                   Text("INCOME_TAX_AC_NO", 20), Text("NEW_IC", 20), Text("PASSPORT_NO", 20),
                   Text("EMP_PASS_AC_NO", 20)},
       .indexes = {Key("EMP_NO")},
       .encrypted = kPlain},
      {.name = "INTPASS",
       .columns = LoginPasswordColumns(),
       .indexes = {Key("ID")},
       .encrypted = kPlain},
      {.name = "TPAYSLIP",
       .columns = PayAdviceColumns(),
       .indexes = {UniqueKey("EMPCODE;PERIOD;CYCLE")},
       .encrypted = kPlain},
      {.name = "ERRORLOG",
       .columns = LogColumns(),
       .indexes = {Key("USERID")},
       .encrypted = kPlain},
  };
}

}  // namespace

const std::vector<db::TableSchema>& RemoteAdviceTables() {
  // The first call builds the list, and later calls return the same one.
  static const std::vector<db::TableSchema> tables = BuildRemoteAdviceTables();
  return tables;
}

}  // namespace payslip::payroll
