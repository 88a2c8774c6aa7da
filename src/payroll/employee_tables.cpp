/*
 * Describes the tables that hold employee data: the master record, per-user service rows, bank
 * accounts, pay changes, free fields, allowances, leave, medical entitlements and the self-service
 * password. Each table is a name, a column list built from the short column builders, its keys and
 * whether it is stored encrypted. The column helpers build a new vector on each call, so one shape
 * can serve several tables. EmployeeTables gathers all of these into the list it returns.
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
using columns::Flag;
using columns::Join;
using columns::Key;
using columns::Logical;
using columns::Money;
using columns::Period;
using columns::Real;
using columns::Series;
using columns::SmallInt;
using columns::Text;
using columns::TextSeries;
using columns::UniqueKey;
using columns::UserId;
using columns::Year;

// These name the encrypted setting of each table entry, so that an entry reads kEncrypted or
// kPlain instead of a bare true or false.
constexpr bool kEncrypted = true;
constexpr bool kPlain = false;

// Columns that only the employee master holds, so that the module's joins of
// EMPLOYEE, EMPSERV and PAYSLIP may name them unqualified.
std::vector<db::ColumnSchema> EmployeeColumns() {
  // Widths come from the builders: EmpNo is 12 characters, Code 8, and Flag 1, holding T or F, so
  // SEX and MARITAL_STATUS keep a single letter.
  return {
      EmpNo("EMP_NO"),
      Text("EMP_NAME", 60),
      Text("SURNAME", 40),
      Text("EMP_ALIAS", 40),
      Text("NEW_IC", 20),  // NRIC or FIN
      Text("E_PASS", 20),  // e-payslip and self-service password
      Text("EMP_PASS_AC_NO", 20),
      Date("EMP_PASS_ISSUE_DATE"),
      Date("EMP_PASS_EXPIRY"),
      Date("EMP_PASS_CANCEL"),
      Text("PASSPORT_NO", 20),
      Text("INCOME_TAX_AC_NO", 20),
      Text("EMAIL_AC_NO", 60),
      Text("ADDR1", 40),
      Text("ADDR2", 40),
      Text("ADDR3", 40),
      Text("POSTAL_CODE", 8),
      Date("DOB"),
      Flag("SEX"),
      Code("SEX_TITLE"),
      Code("RACE_CODE"),
      Code("RELIGION_CODE"),
      Code("NATIONAL_CODE"),
      Code("EDUCATION_C0DE"),
      Flag("MARITAL_STATUS"),
      SmallInt("DEPENDENT_CHILD"),
      Flag("WIFE_WORK_STATUS"),
      Text("NK_NO", 20),
      Text("PAY_TYPE", 4),  // first letter: S salaried, D daily-rated, H hourly-rated
      Code("PAY_GROUP"),
      Flag("IS_SEMI_MTH"),
      Money("MID_MTH_AMT"),
      Real("MID_MTH_PERCENT"),
      Code("FCURR_CODE"),  // pay currency, "SGD" for local staff
      Code("LOCAL_CURR_CODE"),
      Code("CVP_SCHEME"),
      Code("FUND_LEVY"),  // fund or levy class
      Code("FUND_CLASS"),
      Code("FUND_INITIAL"),
      Code("RFUND_CODE1"),
      Code("RFUND_CODE2"),
      Money("EE_VOLNTRY_FUND"),
      Money("ER_VOLNTRY_FUND"),
      Flag("IS_CHG_FUND"),
      Date("FWL_TO_PR_DATE"),
      Date("PR_APPROVE_DATE"),
      Code("SOCSO_CLASS"),
      Text("BANK_ID", 4),
      Text("BANK_BRANCH_CODE", 6),
      Text("BANK_AC_NO", 18),
      Code("DEPARTMENT_CODE"),
      Code("COST_CENTRE_CODE"),
      Code("CATEGORY_CODE"),
      Code("CATEGORY"),
      Code("DIVISION_CODE"),
      Code("SECTION_CODE"),
      Code("BRANCH_CODE"),
      Code("LOCATION_CODE"),
      Code("COMPANY_CODE"),
      EmpNo("SUPERVISOR_CODE"),
      Code("JOB_GRADE_CODE"),
      Code("CLASSIFICATION_CODE"),
      Code("OCCUPATION_CODE"),
      Code("SERVICE_CODE"),
      Real("SERVICE_POINT"),
      Money("POINT_AMT"),
      Money("TOTAL_SERVAMT"),
      Real("SVS_PERCENT"),
      Real("SVS_PERIOD"),
      Flag("IS_SVS_DISPY_YR"),
      Date("HIRED_DATE"),
      Date("CONFIRM_DUE_DATE"),
      Date("CONFIRM_ON_DATE"),
      Date("CHANGE_DATE"),
      Date("LAST_PAYMENT_DATE"),
      Date("TERMINATION_DATE"),
      Flag("TERMINATION_STATUS"),
      Code("REASON_TERMINATE_CODE"),
      Flag("RENEWAL"),
      Code("LEAVE_SCHEME"),
      Code("BENEFIT_SCHEME"),
      Real("BONUS_FACTOR"),
      Flag("DAYRATE_FMLR_CODE"),
      Flag("NPLRATE_FMLR_CODE"),
      Real("DAY_WORK_PERWEEK"),
      Real("HRS_WORK_PERYEAR"),
      Flag("HIDE_WAGE"),
      Flag("STOP_IND"),
      Date("STOP_STDATE"),
      Date("STOP_ENDDATE"),
      Flag("IS_CP22A_OLD"),
      Text("MESSAGE1", 50),
      Text("MESSAGE2", 50),
  };
}

// The user's access to an employee and the current salary. Period, pay group and
// dates stay out of it: the module's joins name those unqualified.
std::vector<db::ColumnSchema> ServiceColumns() {
  // The table is indexed on EMP_NO;USERID, so a user's row for an employee is found by both
  // columns.
  return {
      EmpNo("EMP_NO"),        UserId(),
      Code("EMP_STATUS"),
      Money("NEW_SALARY"),  // current monthly salary
      Money("OLD_SALARY"),    Money("INCREMENT_SALARY"),
      Real("NVCMAX"),  // MVC percentage
      Code("DEPARTMENT"),     Code("COST_CENTRE"),
      Code("CATEGORY"),       Code("SECTION"),
      Code("COMPANY"),        Code("OCCUPATION"),
      Code("GRADE"),          Real("AGE"),
      Real("LEN_OF_SVS_MTH"), Real("LEN_OF_SVS_YRS"),
      Date("EFFECTIVE_DATE"), Date("PAYMENT_DATE"),
  };
}

// EMP_BNK and OTH_EMP_BNK share this shape. Only EMP_BNK has the second key, which also orders
// rows by bank, account number and cycle.
std::vector<db::ColumnSchema> BankAccountColumns() {
  return {
      EmpNo("EMP_CODE"),
      Text("BANK_ID", 4),
      Text("BANK_AC_NO", 18),
      EmpNo("BANK_CODE"),  // the employee's own number marks the main account
      Text("BANK_BRANCH", 6),
      Real("AMOUNT"),   // fixed amount
      Real("PERCENT"),  // share of the bank total
      Cycle(),
  };
}

// Series numbers without zero padding here, because digits defaults to 1. This gives CHAR1 to
// CHAR13 at width 50, DATE1 to DATE10, BOOLEAN1 to BOOLEAN10 as one-character flags, NUMERIC1 to
// NUMERIC10 as reals and CHECKFLAG1 to CHECKFLAG10 as logicals.
std::vector<db::ColumnSchema> FreeFieldColumns() {
  return Join({
      {EmpNo("EMP_NO")},
      TextSeries("CHAR", 1, 13, 50),
      Series("DATE", 1, 10, Date),
      Series("BOOLEAN", 1, 10, Flag),
      Series("NUMERIC", 1, 10, Real),
      {Flag("EXCLUDE60"), Flag("AWS_IND")},
      Series("CHECKFLAG", 1, 10, Logical),
      // Home and host split of foreign-currency pay.
      {Flag("METHOD"), Money("INPUT_AMOUNT"), Real("EX_RATE"), Text("HOME_CTRY", 20),
       Text("HOST_CTRY", 20)},
  });
}

}  // namespace

// Every key here is non-unique except on EMP_LVTX. Its UniqueKey allows one row per leave year,
// employee, leave code, year and month. The first seven tables are stored encrypted and the last
// four plain.
std::vector<db::TableSchema> EmployeeTables() {
  // In EMP_PROS and EMP_ALW an auto-increment ID closes the key. Rows with the same employee and
  // effective date, or the same employee and allowance code, therefore still get distinct key
  // values. In EMP_LVTX, FIN_PERIOD and YEAR are both four-character year texts and MONTH holds
  // two characters.
  return {
      {.name = "EMPLOYEE",
       .columns = EmployeeColumns(),
       .indexes = {Key("EMP_NO")},
       .encrypted = kEncrypted},
      {.name = "EMPSERV",
       .columns = ServiceColumns(),
       .indexes = {Key("EMP_NO;USERID")},
       .encrypted = kEncrypted},
      {.name = "EMP_BNK",
       .columns = BankAccountColumns(),
       .indexes = {Key("EMP_CODE"), Key("EMP_CODE;BANK_ID;BANK_AC_NO;CYCLE")},
       .encrypted = kEncrypted},
      {.name = "OTH_EMP_BNK",
       .columns = BankAccountColumns(),
       .indexes = {Key("EMP_CODE")},
       .encrypted = kEncrypted},
      {.name = "EMP_PROS",
       .columns = {EmpNo("EMP_CODE"), Date("PAY_EFFECTIVE_DATE"), AutoInc("ID"), Text("CODE", 20),
                   Code("COST_CENTRE"), Code("DEPARTMENT"), Code("CATEGORY"), Code("OCCUPATION"),
                   Code("SECTION"), Money("OLD_SALARY"), Money("NEW_SALARY"), Money("NVC"),
                   Money("NVCMAX"), Money("GROSS_WAGE"), Money("PERCENT"), Code("COMPANY"),
                   Code("GRADE")},
       .indexes = {Key("EMP_CODE;PAY_EFFECTIVE_DATE;ID")},
       .encrypted = kEncrypted},
      {.name = "EMPMISC",
       .columns = FreeFieldColumns(),
       .indexes = {Key("EMP_NO")},
       .encrypted = kEncrypted},
      {.name = "EMP_ALW",
       .columns = {EmpNo("EMP_NO"), Code("ALLOW_CODE"), AutoInc("ID")},
       .indexes = {Key("EMP_NO;ALLOW_CODE;ID")},
       .encrypted = kEncrypted},
      // Leave per leave year, employee, leave code and month of the leave year.
      {.name = "EMP_LVTX",
       .columns = {Year("FIN_PERIOD"), EmpNo("EMPCODE"), Code("LEAVE_CODE"), Year(),
                   Text("MONTH", 2), Money("ENTITLE_DAY"), Money("TXTOTAL"), Money("TXBF"),
                   Money("TXENTITLE"), Money("TXTAKE"), Money("TXADJU"), Money("TXBALANCE"),
                   Text("DESC", 15)},
       .indexes = {UniqueKey("FIN_PERIOD;EMPCODE;LEAVE_CODE;YEAR;MONTH")},
       .encrypted = kPlain},
      {.name = "MEDENT",
       .columns = {EmpNo("EMP_NO"), Year(), Code("CLAIM_CODE"), Real("BF"), Real("CURRENT"),
                   Real("BALANCE")},
       .indexes = {Key("EMP_NO;YEAR;CLAIM_CODE")},
       .encrypted = kPlain},
      // Entitlements that override the medical scheme for one employee and year.
      {.name = "EMPCLAIM",
       .columns = {EmpNo("EMPCODE"), Year(), Code("MEDICAL_CODE"), Money("ENTITLE")},
       .indexes = {Key("EMPCODE;YEAR;MEDICAL_CODE")},
       .encrypted = kPlain},
      // The self-service password handed out, one row per employee.
      {.name = "EMAIL",
       .columns = {EmpNo("EMP_NO"), Period(), Text("E_PASS", 20)},
       .indexes = {Key("EMP_NO")},
       .encrypted = kPlain},
  };
}

}  // namespace payslip::payroll
