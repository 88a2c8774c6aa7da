/*
 * Builds the base employee SELECT as separate SQL lines: a column list over EMPLOYEE and EMPSERV,
 * a join on EMP_NO, and a filter on EMPSERV.USERID. AddBaseEmployeeSelect first gives both tables
 * their password and then appends the lines in order. The last line ends with the quoted user id,
 * so callers can continue the WHERE clause with their own conditions and ordering.
 */
#include "query/base_employee_select.h"

#include <string>
#include <vector>

#include "data/table_access.h"
#include "platform/db/query.h"

namespace payslip::query {
namespace {

// A text literal of the statement: a quote inside a user id is doubled, so the id
// selects its own records and cannot end the literal.
std::string SqlLiteral(std::string_view text) {
  // Each character is copied in order, and a quote is written twice. For example, ab'c becomes
  // 'ab''c', which the database reads back as the original id.
  std::string literal = "'";
  for (char c : text) {
    if (c == '\'') literal += '\'';
    literal += c;
  }
  return literal + "'";
}

}  // namespace

std::vector<std::string> BaseEmployeeSelectLines(std::string_view userId) {
  // The order of this array and of the one below sets the column order of the result, because each
  // name is written in turn.
  static const char* const kEmployeeColumns[] = {"EMP_NAME",
                                                 "EMP_NO",
                                                 "LEAVE_SCHEME",
                                                 "BENEFIT_SCHEME",
                                                 "COMPANY_CODE",
                                                 "IS_SEMI_MTH",
                                                 "IS_CHG_FUND",
                                                 "CHANGE_DATE",
                                                 "TERMINATION_DATE",
                                                 "HIDE_WAGE",
                                                 "PAY_TYPE",
                                                 "PR_APPROVE_DATE",
                                                 "PAY_GROUP",
                                                 "HIRED_DATE",
                                                 "FUND_LEVY",
                                                 "TERMINATION_STATUS",
                                                 "FWL_TO_PR_DATE",
                                                 "DAY_WORK_PERWEEK",
                                                 "HRS_WORK_PERYEAR",
                                                 "FUND_INITIAL",
                                                 "DOB",
                                                 "RACE_CODE",
                                                 "COST_CENTRE_CODE",
                                                 "RFUND_CODE1",
                                                 "RFUND_CODE2",
                                                 "DAYRATE_FMLR_CODE",
                                                 "NPLRATE_FMLR_CODE",
                                                 "REASON_TERMINATE_CODE",
                                                 "IS_CP22A_OLD",
                                                 "MID_MTH_PERCENT",
                                                 "MID_MTH_AMT",
                                                 "CONFIRM_ON_DATE",
                                                 "BONUS_FACTOR",
                                                 "SOCSO_CLASS",
                                                 "CLASSIFICATION_CODE",
                                                 "SERVICE_POINT",
                                                 "POINT_AMT",
                                                 "FUND_CLASS",
                                                 "EMP_PASS_ISSUE_DATE",
                                                 "EMP_PASS_EXPIRY",
                                                 "SVS_PERIOD",
                                                 "EE_VOLNTRY_FUND",
                                                 "ER_VOLNTRY_FUND",
                                                 "TOTAL_SERVAMT",
                                                 "CATEGORY",
                                                 "SECTION_CODE",
                                                 "LAST_PAYMENT_DATE",
                                                 "SERVICE_CODE",
                                                 "SVS_PERCENT",
                                                 "SVS_PERIOD"};
  static const char* const kMoreEmployeeColumns[] = {
      "CATEGORY_CODE",  "JOB_GRADE_CODE", "WIFE_WORK_STATUS", "DEPENDENT_CHILD", "SEX",
      "MARITAL_STATUS", "NK_NO",          "STOP_IND",         "RENEWAL",         "EMP_PASS_CANCEL",
      "IS_SVS_DISPY_YR"};
  // The first line holds the whole prefixed column list as one string. Every name gets the
  // EMPLOYEE. qualifier and a trailing comma.
  std::string select = "SELECT ";
  for (const char* column : kEmployeeColumns) select += std::string("EMPLOYEE.") + column + ",";
  // These EMPSERV columns, with DEPARTMENT_CODE, sit between the two EMPLOYEE lists, so readers
  // expect them at these positions.
  select += "EMPSERV.EMP_STATUS,EMPLOYEE.DEPARTMENT_CODE,";
  select += "EMPSERV.OLD_SALARY,EMPSERV.INCREMENT_SALARY,EMPSERV.NEW_SALARY,";
  // Every column here also ends in a comma, so the first line ends with one and the next line
  // continues the same list.
  for (const char* column : kMoreEmployeeColumns) {
    select += std::string("EMPLOYEE.") + column + ",";
  }
  // The two length-of-service columns are aliased LEN_OF_SVS_MTH_1 and LEN_OF_SVS_YRS_1, so the
  // result exposes them only under those names. The third line has no trailing comma, which ends
  // the column list before FROM. The fourth line ends with AND, so the user id test completes that
  // condition, and whatever a caller adds follows the literal.
  return {select,
          "EMPSERV.LEN_OF_SVS_MTH AS LEN_OF_SVS_MTH_1, EMPSERV.LEN_OF_SVS_YRS AS LEN_OF_SVS_YRS_1,",
          "EMPLOYEE.CONFIRM_DUE_DATE,EMPLOYEE.FCURR_CODE,EMPSERV.GRADE,EMPLOYEE.STOP_ENDDATE,"
          "EMPLOYEE.STOP_STDATE,EMPLOYEE.STOP_IND",
          "FROM EMPLOYEE,EMPSERV WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO AND",
          "EMPSERV.USERID =" + SqlLiteral(userId)};
}

// The passwords are given before any SQL is added, for both tables the select reads.
void AddBaseEmployeeSelect(db::Query& query, std::string_view userId) {
  data::GiveTablePassword(query, "EMPLOYEE");
  data::GiveTablePassword(query, "EMPSERV");
  // Each element becomes its own SQL line of the query, and the temporary vector's strings are
  // moved rather than copied.
  for (std::string& line : BaseEmployeeSelectLines(userId)) query.sql.Add(std::move(line));
}

}  // namespace payslip::query
