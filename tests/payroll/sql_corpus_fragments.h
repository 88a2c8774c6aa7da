#pragma once

#include <string>
#include <vector>

#include "payroll/pay_cycles.h"
#include "query/base_employee_select.h"

// The pieces the module puts into its statements, written exactly as the module writes
// them: the call's values, the pay cycle conditions of the dialog's choices and the
// employee selection clauses of stored queries.
namespace payslip::payroll::corpus {

inline const std::string kPeriod = "202406";
inline const std::string kYearStart = "202401";
inline const std::string kYear = "2024";
inline const std::string kUser = "ADMIN";

// Employee selection clauses of the call, as the query definitions produce them.
inline const std::string kQueryClause =
    " and (( EMPSERV.NEW_SALARY > 3000 AND EMPLOYEE.SEX = 'F' ))";
inline const std::string kAccessClause = " and (EMPLOYEE.DEPARTMENT_CODE >= 'D01')";
inline const std::string kExtraClause = " and (EMPLOYEE.EMP_NO >= 'E0001')";
// The same on the remote database, whose EMPLOYEE has only the published columns.
inline const std::string kRemoteQueryClause = " and ( EMPLOYEE.DEPARTMENT_CODE = 'D01' )";
inline const std::string kRemoteAccessClause = " and (EMPLOYEE.COST_CENTRE_CODE >= 'C01')";

// The dialog's cycle choice: the radio group's cycle text ("M,E" for Mid && End
// Month) and the extra cycle boxes ticked ('1'..'5', 'B', 'S', 'C', 'D').
struct Cycles {
  std::string text = "E";
  std::string boxes;
  bool MidAndEnd() const { return text == "M,E"; }
  bool Ticked(char code) const { return boxes.find(code) != std::string::npos; }
};

inline void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The dialog's choice as the module holds it: the radio item follows from the text.
inline payroll::CycleChoice Choice(const Cycles& cycles) {
  payroll::CycleChoice choice;
  choice.cycleText = cycles.text;
  choice.ticked = cycles.boxes;
  return choice;
}

// The rank column of the transaction query: "," + "CASE cycle " and one line per code.
inline std::vector<std::string> RankColumnLines() { return payroll::RankColumnLines(); }

// Build condition of the line builder on P_HTRX or P_DTRXAW, one piece per line.
inline std::vector<std::string> BuildCondition(const std::string& table, const Cycles& cycles) {
  return payroll::BuildCycleCondition(Choice(cycles), table == "P_DTRXAW"
                                                          ? payroll::CycleConditionTable::kAllowance
                                                          : payroll::CycleConditionTable::kHeader);
}

// The same condition as the preview and e-payslip runs write it on P_HTRX.
inline std::vector<std::string> RunBuildCondition(const Cycles& cycles) {
  return payroll::BuildCycleCondition(Choice(cycles), payroll::CycleConditionTable::kRunHeader);
}

// Report condition on P_HTRX.
inline std::string ReportCondition(const std::string& period, const Cycles& cycles) {
  return payroll::ReportCycleCondition(period, Choice(cycles));
}

// Allowance-sum condition on P_DTRXAW, ending in "AND".
inline std::string AllowanceSumCondition(const Cycles& cycles) {
  return payroll::AllowanceSumCycleCondition(Choice(cycles), true);
}

// Casual condition on CASUAL.
inline std::vector<std::string> CasualCondition(const Cycles& cycles) {
  return payroll::CasualCycleCondition(Choice(cycles));
}

// The base employee selection that the employee lists of the dialog start with.
inline std::vector<std::string> BaseEmployeeSelect(const std::string& userId) {
  return query::BaseEmployeeSelectLines(userId);
}

// Query clauses as stored queries produce them, one per rule of the clause builder.
struct NamedClause {
  std::string name;
  std::string clause;
};

inline std::vector<NamedClause> QueryClauses() {
  return {
      {"no usable rows", " "},
      {"salary and sex", " and (( EMPSERV.NEW_SALARY > 3000 AND EMPLOYEE.SEX = 'F' ))"},
      {"service code", " and ( EMPSERV.DEPARTMENT = 'D01' OR EMPSERV.COST_CENTRE <> 'C02' )"},
      {"date year", " and ( extract (year from   EMPLOYEE.HIRED_DATE)  >= 2010 )"},
      {"date month and day",
       " and (( extract (month from   EMPLOYEE.DOB)  = 03 AND extract (day from   "
       "EMPLOYEE.DOB)  = 15 ))"},
      {"date value",
       " and ((  EMPLOYEE.HIRED_DATE >= '2010-01-31' AND  EMPLOYEE.STOP_IND = 'N' ))"},
      {"date null", " and (  EMPLOYEE.TERMINATION_DATE IS NULL )"},
      // The clause builder joins a relation and a following "NOT" row without a blank;
      // the sound text keeps them apart.
      {"date not null", " and ( EMPLOYEE.SEX = 'M' AND NOT   EMPLOYEE.CONFIRM_ON_DATE IS NULL )"},
      {"service date", " and (  EMPSERV.EFFECTIVE_DATE <= '2024-06-30' )"},
      {"text null", " and ( EMPLOYEE.E_PASS IS NULL  OR NOT  EMPLOYEE.NEW_IC IS NULL )"},
      {"text like", " and ( EMPLOYEE.EMP_NAME Like 'TAN%' )"},
      {"period window ACTIVE",
       " and ( (EMPLOYEE.TERMINATION_DATE >= '2024-06-01') OR (EMPLOYEE.HIRED_DATE <= "
       "'2024-06-30' and EMPLOYEE.TERMINATION_DATE is null ))"},
      {"period window TERM",
       " and ( (EMPLOYEE.TERMINATION_DATE >= '2024-06-01') and (EMPLOYEE.TERMINATION_DATE <= "
       "'2024-06-30' ))"},
      {"period window HIRE",
       " and ( (EMPLOYEE.HIRED_DATE >= '1899-12-30') and (EMPLOYEE.HIRED_DATE <= '1899-12-30' ))"},
      {"period window CONF",
       " and ( (EMPLOYEE.CONFIRM_DUE_DATE >= '2024-06-01') and (EMPLOYEE.CONFIRM_DUE_DATE <= "
       "'2024-06-30' ))"},
  };
}

}  // namespace payslip::payroll::corpus
