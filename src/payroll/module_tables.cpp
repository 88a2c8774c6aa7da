#include "payroll/column_builders.h"
#include "payroll/table_groups.h"

namespace payslip::payroll {

namespace {

using columns::AutoInc;
using columns::Blob;
using columns::Code;
using columns::Cycle;
using columns::Date;
using columns::EmpNo;
using columns::Flag;
using columns::Join;
using columns::Key;
using columns::Memo;
using columns::Money;
using columns::Period;
using columns::Real;
using columns::Series;
using columns::Text;
using columns::TextSeries;
using columns::Time;
using columns::UniqueKey;
using columns::UserId;

constexpr bool kEncrypted = true;
constexpr bool kPlain = false;

// One printed payslip line: an earnings side and a deductions side. Descriptions
// hold a 30-character setup text with a weekly suffix and a base-wage amount;
// rates, hours and days hold "%6.2f" texts of any size.
std::vector<db::ColumnSchema> PayslipLineColumns() {
  return Join({
      // Owner, transaction and line code (the print order within the payslip).
      {UserId(), Period(), Cycle(), EmpNo("EMP_NO"), Text("PRTLINE", 5), AutoInc("ID")},
      // Earnings side. AMT3 is the monthly salary shown on the basic line; AMT7
      // repeats benefit earnings for their own total; ARATE1 is the foreign amount.
      {Text("DESC1", 80), Flag("TYPE1"), Text("RATE1", 12), Text("HOURS", 12), Text("DAYS", 12),
       Money("AMT1"), Money("AMT3"), Money("AMT4"), Money("AMT5"), Money("AMT7"), Money("ARATE1"),
       Flag("IS_OT")},
      // Deductions side. AMT8 repeats benefit deductions; drate1 is the foreign amount.
      {Text("DESC2", 60), Flag("TYPE2"), Text("RATE2", 12), Money("AMT2"), Money("AMT8"),
       Money("drate1"), Money("ARATE2")},
  });
}

// Monthly and year-to-date amounts per user, employee and code.
std::vector<db::ColumnSchema> HistoryColumns() {
  const auto months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::vector<db::ColumnSchema> monthly;
  for (const char* month : months) monthly.push_back(Money(month));
  return Join({
      {UserId(), EmpNo("EMPCODE"), Text("ID", 1), Text("ALW_CODE", 12), Text("ALW_DESC", 30)},
      monthly,
      TextSeries("DESC", 1, 12, 8, 2),
      Series("YTD", 1, 12, Money, 2),
  });
}

// The nett pay of a foreign-currency employee split between home and host banks;
// amounts are stored as plain floating-point values.
std::vector<db::ColumnSchema> HomeHostSplitColumns() {
  return {
      UserId(),
      EmpNo("EMP_NO"),
      Text("EMP_NAME", 60),
      Code("CURR_CODE"),
      Real("EX_RATE"),
      Text("HOME_CTRY", 20),
      Text("HOST_CTRY", 20),
      Real("NETTPAY"),
      Real("HOME_NETT"),
      Real("HOST_NETT"),
      Real("TOTAL_HOME_ALLWDED"),
      Real("HOME_ALLW"),
      Real("HOME_DEDUCT"),
      Real("TOTAL_HOST_ALLWDED"),
      Real("HOST_ALLW"),
      Real("HOST_DEDUCT"),
      Real("FINAL_HOME_NETT"),
      Real("FINAL_HOST_NETT"),
      Real("HOME_SPLIT%"),
      Real("HOST_SPLIT%"),
  };
}

}  // namespace

std::vector<db::ColumnSchema> PayAdviceColumns() {
  return {
      EmpNo("EMPCODE"), Period(), Cycle(), Memo("PAYSLIP"), UserId(),
      Blob("TPAYSLIP"),  // the PDF file
  };
}

std::vector<db::ColumnSchema> LoginPasswordColumns() {
  return {
      EmpNo("ID"),
      Text("PASSWORD", 20),
      Text("REPASSWORD", 20),
      Text("COMPANY", 12),
  };
}

std::vector<db::ColumnSchema> LogColumns() {
  return {UserId(), Text("MSG", 255), Text("FILENAME", 200)};
}

std::vector<db::TableSchema> ModuleTables() {
  return {
      {.name = "PAYSLIP",
       .columns = PayslipLineColumns(),
       .indexes = {Key("USERID"), Key("USERID;PERIOD;CYCLE;EMP_NO;ID"),
                   Key("USERID;EMP_NO;PRTLINE"), Key("USERID;PERIOD;EMP_NO;DESC1"),
                   Key("USERID;PERIOD;CYCLE;EMP_NO")},
       .encrypted = kEncrypted},
      // Bank, cheque and cash distribution of the last print with bank details.
      {.name = "EMP_BKDS",
       .columns = {EmpNo("EMPCODE"), Text("BANK_ID", 4), Text("BANK_BRANCH", 6),
                   Text("BANK_AC_NO", 30),  // for cheques: the list of cheque numbers
                   Money("AMOUNT")},
       .indexes = {Key("EMPCODE;BANK_ID;BANK_BRANCH;BANK_AC_NO")},
       .encrypted = kEncrypted},
      {.name = "P_HIST1",
       .columns = HistoryColumns(),
       .indexes = {Key("USERID;EMPCODE;ID;ALW_CODE;DESC01")},
       .encrypted = kEncrypted},
      {.name = "P_HIST4",
       .columns = Join({HistoryColumns(), {EmpNo("EMP_CODE")}}),
       .indexes = {Key("USERID;EMP_CODE")},
       .encrypted = kPlain},
      {.name = "P_HISTRPT1",
       .columns = HomeHostSplitColumns(),
       .indexes = {Key("USERID"), Key("USERID;EMP_NO")},
       .encrypted = kPlain},
      // Internet pay advice: at most one PDF per employee, period and cycle.
      {.name = "TPAYSLIP",
       .columns = PayAdviceColumns(),
       .indexes = {UniqueKey("EMPCODE;PERIOD;CYCLE")},
       .encrypted = kEncrypted},
      {.name = "INTPASS",
       .columns = LoginPasswordColumns(),
       .indexes = {Key("ID")},
       .encrypted = kPlain},
      {.name = "ERRORLOG",
       .columns = LogColumns(),
       .indexes = {Key("USERID")},
       .encrypted = kPlain},
      {.name = "AUDITDET",
       .columns = {UserId(), Date("DATE"), Time("TIME"), AutoInc("TRNNO"), EmpNo("EMPCODE"),
                   Text("OPERATION", 60), Period(), Cycle()},
       .indexes = {UniqueKey("USERID;DATE;TIME;TRNNO")},
       .encrypted = kEncrypted},
      // History tables that a claim transfer rebuilds per period and the report
      // then reads in place of the payroll results.
      {.name = "OP_HTRX",
       .columns = TransactionHeaderColumns(),
       .indexes = {Key("EMPCODE;PERIOD;CYCLE")},
       .encrypted = kEncrypted},
      {.name = "OP_DTRXAW",
       .columns = AllowanceEntryColumns(),
       .indexes = {Key("PERIOD;CYCLE;EMPCODE;ALLW_DED_CODE;NO")},
       .encrypted = kEncrypted},
      {.name = "OYTDEMPL",
       .columns = YearToDateColumns(),
       .indexes = {Key("EMPCODE;PERIOD;CYCLE")},
       .encrypted = kEncrypted},
  };
}

}  // namespace payslip::payroll
