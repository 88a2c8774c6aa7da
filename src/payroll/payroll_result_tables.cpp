/*
 * Declares the schemas of the payroll result tables: the transaction header P_HTRX, its P_DTRX
 * detail tables, and the casual, year-to-date, claim and supporting tables. Column lists come from
 * the columns builders. DetailOf gives the PERIOD, CYCLE, EMPCODE prefix that ties each detail row
 * to its header, and Join concatenates that prefix with a table's own columns. PayrollResultTables
 * builds a fresh list on each call, and PayrollTables gathers it once with the other groups. Each
 * entry gives a name, columns, key orders as semicolon-separated column lists, and the encrypted
 * flag.
 */
#include "payroll/column_builders.h"
#include "payroll/table_groups.h"

namespace payslip::payroll {

namespace {

using columns::AutoInc;
using columns::Code;
using columns::Cycle;
using columns::Date;
using columns::EmpNo;
using columns::Integer;
using columns::Join;
using columns::Key;
using columns::Logical;
using columns::Money;
using columns::Period;
using columns::Real;
using columns::Text;
using columns::UniqueKey;

// These name the TableSchema encrypted flag. P_HTRX through YTDEMPL are marked encrypted, while
// MEDICAL and every table after it are plain.
constexpr bool kEncrypted = true;
constexpr bool kPlain = false;

// The header key every detail row carries.
std::vector<db::ColumnSchema> DetailOf() { return {Period(), Cycle(), EmpNo("EMPCODE")}; }

}  // namespace

// P_HTRX rows are keyed by period, cycle and employee. Its first three columns are the same key
// that DetailOf prefixes to every detail table, so details join their header on PERIOD, CYCLE and
// EMPCODE. CYCLE holds the codes that the pay cycle conditions test.
std::vector<db::ColumnSchema> TransactionHeaderColumns() {
  return {
      Period(),
      Cycle(),
      EmpNo("EMPCODE"),
      Real("PAYDAY"),  // days or hours paid
      Money("DAILY_RATE"),
      Money("HOURLY_RATE"),
      Money("BASIC"),
      Money("NPL_AMT"),
      Money("ABSENT_AMT"),
      Money("LATENESS_AMT"),
      Money("TOTAL_NPL"),  // unpaid leave, absence and lateness together
      Money("CPFEMPEE"),
      Money("CPFEMPER"),
      Money("FWL"),
      Money("SDF"),
      Money("GROSS_WAGE"),
      Money("CPF_WAGE"),
      Money("NETT_WAGE"),
      Money("OTAMT"),
      Money("SHIFTAMT"),
      Money("RESTAMT"),
      Money("TOTAL_ALLOWANCE"),
      Money("TOTAL_DEDUCTION"),
      Real("ANLV_CUR"),
      Real("ANLV_YTD"),
      Real("ANLV_BAL"),  // summed as the MSO figure
      Real("SICKLV_CUR"),
      Real("SICKLV_YTD"),
      Real("SICKLV_BAL"),
      Money("TOTAL_CPF"),
      Money("NVC"),
      Money("BASICNVC"),
      Money("BANKAMT"),  // nett pay paid into banks
      Money("CHEQAMT"),
      Money("CASHAMT"),
      Integer("CHEQNO"),
  };
}

// P_DTRXAW rows hang off a header key. AutoInc NO numbers the entries so the same ALLW_DED_CODE
// can occur more than once under one header, and the first index ends in NO to keep those entries
// ordered.
std::vector<db::ColumnSchema> AllowanceEntryColumns() {
  return Join({DetailOf(),
               {
                   Code("ALLW_DED_CODE"),
                   AutoInc("NO"),
                   Money("AMOUNT"),  // positive: allowance, negative: deduction
                   Money("RATE"),
                   Money("FREQUENCY"),  // days or units
                   Money("BASE_WAGE"),  // older tables lack it
                   Real("DAY_COUNT"),
                   Real("HOUR_COUNT"),
                   Real("WORK_DAY"),
                   Code("SCHEME"),
                   Text("SCHOOL", 30),
                   Date("START_DATE"),
                   Date("END_DATE"),
               }});
}

// YTDEMPL rows carry the ordinary and additional wage split, CPF amounts and day counts under the
// same period, cycle and employee key as the detail tables.
std::vector<db::ColumnSchema> YearToDateColumns() {
  return Join({DetailOf(),
               {
                   Money("CPFOWWAGE"),  // ordinary wage
                   Money("CPFAWWAGE"),  // additional wage
                   Money("ACTUAL_AW_PAID"),
                   Money("EmployeeCPF"),
                   Money("EmployerCPF"),
                   Money("OTWAGE"),
                   Money("NPLWAGE"),
                   Real("NPLDAY"),
                   Real("ABSENTDAY"),
                   Real("WORKDAY"),
               }});
}

// These tables come first in PayrollTables, in this order. P_DTRXF, MEDISAVE, JOBORDER_HD,
// TABLE_REF2 and DAILY have no CYCLE column, so they are keyed by period alone and never by cycle.
// P_DTRXF, JOBORDER_HD and TABLE_REF2 name their employee column EMP_NO rather than EMPCODE.
std::vector<db::TableSchema> PayrollResultTables() {
  // Most result tables are indexed on their header key. P_DTRXAS alone carries a unique key,
  // allowing at most one row per absence type under a header. CASUAL, JOBORDER_HD and DAILY have
  // no index at all. MEDICAL names its period column PERIOD_TO_TRANSFER, and MVPTRX holds nothing
  // but the header key.
  return {
      {.name = "P_HTRX",
       .columns = TransactionHeaderColumns(),
       .indexes = {Key("EMPCODE;PERIOD;CYCLE;PAYDAY"), Key("EMPCODE;PERIOD;CYCLE")},
       .encrypted = kEncrypted},
      {.name = "P_DTRXAW",
       .columns = AllowanceEntryColumns(),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;NO"),
                   Key("EMPCODE;PERIOD;CYCLE;ALLW_DED_CODE"), Key("ALLW_DED_CODE"),
                   Key("EMPCODE;PERIOD;ALLW_DED_CODE"), Key("EMPCODE"),
                   Key("PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;RATE")},
       .encrypted = kEncrypted},
      {.name = "P_DTRXLV",
       .columns = Join(
           {DetailOf(),
            {Code("ALLW_DED_CODE"), AutoInc("ID"), Real("DAY"), Real("HOUR"), Money("HOURLYRATE"),
             Money("DAILYRATE"), Money("AMOUNT"), Money("DAILYAMT"), Money("HOURLYAMT")}}),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;ID")},
       .encrypted = kEncrypted},
      {.name = "P_DTRXND",
       .columns =
           Join({DetailOf(),
                 {Text("NPL_DAY_TYPE", 10), Money("RATE"), Real("FREQUENCY"), Money("AMOUNT")}}),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE")},
       .encrypted = kEncrypted},
      {.name = "P_DTRXNH",
       .columns =
           Join({DetailOf(),
                 {Text("NPL_HOUR_TYPE", 10), Money("RATE"), Real("FREQUENCY"), Money("AMOUNT")}}),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE")},
       .encrypted = kEncrypted},
      {.name = "P_DTRXAS",
       .columns =
           Join({DetailOf(),
                 {Text("ABSENT_TYPE", 10), Money("RATE"), Real("FREQUENCY"), Money("AMOUNT")}}),
       .indexes = {UniqueKey("PERIOD;CYCLE;EMPCODE;ABSENT_TYPE"), Key("PERIOD;CYCLE;EMPCODE")},
       .encrypted = kEncrypted},
      {.name = "P_DTRXOT",
       .columns = Join({DetailOf(),
                        {Text("OTTYPE", 1), Text("OT_DESC", 10), Real("OTFACTOR"),
                         Text("OT_TYPE", 1), Real("OTHRS"), Money("OTRATE"), Money("OTAMT")}}),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE")},
       .encrypted = kEncrypted},
      {.name = "P_DTRXRD",
       .columns =
           Join({DetailOf(),
                 {Text("RESTDAY_TYPE", 10), Money("RATE"), Real("FREQUENCY"), Money("AMOUNT")}}),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE")},
       .encrypted = kEncrypted},
      {.name = "P_DTRXSF",
       .columns = Join({DetailOf(),
                        {Integer("SHIFT_STATUS"), Text("SHIFT_DESC", 10), Real("SHIFT_RATE"),
                         Real("SHIFT_NO"), Money("SHIFTAMT")}}),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE")},
       .encrypted = kEncrypted},
      // Foreign-currency pay items; rows of period "999999" apply to every period.
      {.name = "P_DTRXF",
       .columns = {EmpNo("EMP_NO"), Period(), Code("ALLOWANCE"), Money("AMOUNT"),
                   Text("CURRENCY", 4)},  // "HOME" or "HOST"
       .indexes = {Key("EMP_NO;PERIOD;ALLOWANCE")},
       .encrypted = kEncrypted},
      {.name = "CASUAL",
       .columns = {EmpNo("EMPCODE"), Period(), Cycle(), Money("RATE"), Real("HOUR"),
                   Money("AMOUNT"), Code("DEPARTMENT_CODE")},
       .indexes = {},
       .encrypted = kEncrypted},
      {.name = "YTDEMPL",
       .columns = YearToDateColumns(),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE")},
       .encrypted = kEncrypted},
      // Claims approved in the claims module and transferred to payroll.
      {.name = "MEDICAL",
       .columns = {EmpNo("EMPCODE"), Period("PERIOD_TO_TRANSFER"), Cycle(), Code("ALLW_DED_CODE"),
                   Code("MEDICAL_CODE"), Text("REMARK", 60), Money("EMPLOYER_AMOUNT"),
                   Logical("TRANSFER_TO_PAYROLL"), Date("MEDICAL_DATE"), Logical("CLAIM_APPROVED")},
       .indexes = {Key("EMPCODE;PERIOD_TO_TRANSFER;CYCLE;ALLW_DED_CODE")},
       .encrypted = kPlain},
      {.name = "MEDISAVE",
       .columns = {Period(), EmpNo("EMPCODE"), Money("MEDISAVE")},
       .indexes = {Key("PERIOD;EMPCODE")},
       .encrypted = kPlain},
      // Job orders with a base wage per period; absent from many databases.
      {.name = "JOBORDER_HD",
       .columns = {EmpNo("EMP_NO"), Period(), Money("BASE_WAGE")},
       .indexes = {},
       .encrypted = kPlain},
      // A per-employee value per period, read as the pay-day count.
      {.name = "TABLE_REF2",
       .columns = {EmpNo("EMP_NO"), Period(), Real("VALUE")},
       .indexes = {Key("EMP_NO")},
       .encrypted = kPlain},
      {.name = "MVPTRX",
       .columns = DetailOf(),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE")},
       .encrypted = kPlain},
      // Daily-rated working periods within a pay period.
      {.name = "DAILY",
       .columns = {EmpNo("EMPCODE"), Period(), Date("START_DATE"), Date("END_DATE")},
       .indexes = {},
       .encrypted = kPlain},
  };
}

}  // namespace payslip::payroll
