/*
 * Decides, for one criteria row, what the editor's value picker offers. ValueSourceFor tests the
 * row in a fixed order: date type, LIST fields, pay group, employees, levy classes, banks, then
 * CODE categories. The first match fills a ValueSource with statement lines, named parameters,
 * grid columns and the field whose value is taken. A field matched by none gets nullopt. The two
 * lookup tables are built once, on first use, and shared by every later call.
 */
#include "query/value_picker.h"

#include <map>

namespace payslip::query {
namespace {

// Every picker column is built the same way; only the field, the title and the width differ.
ui::GridColumn Column(std::string field, std::string title, int width) {
  return ui::GridColumn{std::move(field), std::move(title), width, true, {}};
}

// Fields whose values come from a LIST type.
const std::map<std::string, std::string>& ListTypes() {
  // The key is the criteria field and the value is the TYPE parameter of the LIST query: "SEX"
  // looks up LIST rows of TYPE "SEX", and RFUND_CODE1 and RFUND_CODE2 share "FUND".
  static const std::map<std::string, std::string> kTypes = {
      {"SOCSO_CLASS", "CASUAL"},     {"DAYRATE_FMLR_CODE", "REP"},
      {"NPLRATE_FMLR_CODE", "REP"},  {"SEX", "SEX"},
      {"PAY_TYPE", "PAYTYPE"},       {"SEX_TITLE", "TITLE"},
      {"MARITAL_STATUS", "MARITAL"}, {"RFUND_CODE1", "FUND"},
      {"RFUND_CODE2", "FUND"}};
  return kTypes;
}

// Fields whose values are codes of a CODE category.
const std::map<std::string, std::string>& CodeCategories() {
  // Several fields can share one category: CATEGORY and CATEGORY_CODE both list the CODE rows of
  // category "CAT".
  static const std::map<std::string, std::string> kCategories = {
      {"BENEFIT_SCHEME", "BEN"},  {"LEAVE_SCHEME", "LSC"},     {"CATEGORY_CODE", "CAT"},
      {"CATEGORY", "CAT"},        {"DEPARTMENT_CODE", "DEP"},  {"DEPARTMENT", "DEP"},
      {"LOCATION_CODE", "LOC"},   {"BRANCH_CODE", "BRH"},      {"DIVISION_CODE", "DIV"},
      {"EDUCATION_C0DE", "EDU"},  {"JOB_GRADE_CODE", "JOB"},   {"CLASSIFICATION_CODE", "CLS"},
      {"RELIGION_CODE", "REL"},   {"COST_CENTRE_CODE", "CST"}, {"COST_CENTRE", "CST"},
      {"OCCUPATION_CODE", "OCU"}, {"OCCUPATION", "OCU"},       {"NATIONAL_CODE", "NAT"},
      {"RACE_CODE", "RAC"},       {"SECTION_CODE", "SEC"},     {"COMPANY_CODE", "COM"}};
  return kCategories;
}

// Builds the employee lookup shared by the number and name fields. byName decides the sort, which
// of the two columns comes first, and which one the chosen row gives back.
ValueSource Employees(const std::string& userId, const std::string& accessClause, bool byName) {
  ValueSource source;
  source.employees = true;
  // The access clause goes in as a line of its own between the join condition and the ORDER BY, so
  // it must continue the WHERE or be empty.
  source.sql = {
      "select EMPLOYEE.PAY_GROUP,EMPLOYEE.HIRED_DATE,EMPLOYEE.LAST_PAYMENT_DATE,"
      "employee.emp_no,employee.emp_name from \"EMPLOYEE.ADT\" EMPLOYEE,\"EMPSERV.ADT\" EMPSERV",
      "where EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID", accessClause,
      byName ? "ORDER BY EMPLOYEE.EMP_Name" : "ORDER BY EMPLOYEE.EMP_NO"};
  source.params = {{"USERID", userId}};
  ui::GridColumn number = Column("EMP_NO", "EMPCODE", 10);
  ui::GridColumn name = Column("EMP_NAME", "NAME", 30);
  source.columns = byName ? std::vector<ui::GridColumn>{name, number}
                          : std::vector<ui::GridColumn>{number, name};
  source.columns.push_back(Column("HIRED_DATE", "HIRE DATE", 10));
  source.columns.push_back(Column("LAST_PAYMENT_DATE", "LAST PAYMENT DATE", 10));
  // The chosen row gives its name when sorted by name and its number otherwise; the hire and last
  // payment dates are only shown.
  source.valueField = byName ? "EMP_NAME" : "EMP_NO";
  return source;
}

}  // namespace

std::optional<ValueSource> ValueSourceFor(const std::string& type, const std::string& field,
                                          const std::string& userId,
                                          const std::string& accessClause,
                                          const std::string& payrollYear) {
  ValueSource source;
  // The type test comes first: a "D" row gets the calendar whatever its field, and no statement is
  // set.
  if (type == "D") {
    source.calendar = true;
    return source;
  }
  // LIST fields are tested before the named fields, so a field found in ListTypes never reaches
  // the tests below.
  if (auto list = ListTypes().find(field); list != ListTypes().end()) {
    source.sql = {"SELECT * FROM \"LIST.ADT\" LIST", "WHERE TYPE =:TYPE", "ORDER BY", "ID"};
    source.params = {{"TYPE", list->second}};
    source.columns = {Column("DESC", "DESC", 30), Column("VALUE", "VALUE", 10)};
    source.valueField = "VALUE";
    return source;
  }
  // Pay groups, like levy classes below, are limited to the payroll year through the YEAR
  // parameter.
  if (field == "PAY_GROUP") {
    source.sql = {"SELECT * FROM \"PGRP_HDR.ADT\" PGRP_HDR WHERE \"YEAR\" = :YEAR",
                  "ORDER BY PAY_GROUP"};
    source.params = {{"YEAR", payrollYear}};
    source.columns = {Column("PAY_GROUP", "PAY GROUP", 10)};
    source.valueField = "PAY_GROUP";
    return source;
  }
  // A supervisor is picked from the same employee list, by number.
  if (field == "EMP_NO" || field == "SUPERVISOR_CODE")
    return Employees(userId, accessClause, false);
  if (field == "EMP_NAME") return Employees(userId, accessClause, true);
  if (field == "FUND_LEVY") {
    source.sql = {"SELECT * FROM \"FW_LEVY.ADT\" FW_LEVY WHERE \"YEAR\" = :YEAR", "ORDER BY CLASS"};
    source.params = {{"YEAR", payrollYear}};
    source.columns = {Column("CLASS", "CLASS", 8), Column("DESC", "DESC", 35)};
    source.valueField = "CLASS";
    return source;
  }
  if (field == "BANK_ID") {
    source.sql = {"SELECT * FROM \"PAY_BANK.ADT\" PAY_BANK ORDER BY BANK_ID"};
    source.columns = {Column("BANK_ID", "BANK_ID", 6), Column("BANK_BRANCH", "BANK_BRANCH", 8),
                      Column("BANK_NAME", "BANK_NAME", 30)};
    source.valueField = "BANK_ID";
    return source;
  }
  // The CODE categories are tried last, with the same TYPE parameter name that the LIST lookup
  // uses.
  if (auto category = CodeCategories().find(field); category != CodeCategories().end()) {
    source.sql = {"SELECT *", "FROM \"CODE.adt\" CODE", "WHERE CATEGORY=:TYPE", "ORDER  BY CODE"};
    source.params = {{"TYPE", category->second}};
    source.columns = {Column("CODE", "CODE", 10), Column("DESC", "DESCRIPTION", 30)};
    source.valueField = "CODE";
    return source;
  }
  // Nothing matched, so the caller leaves the value as typed.
  return std::nullopt;
}

}  // namespace payslip::query
