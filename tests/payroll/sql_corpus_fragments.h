#pragma once

#include <string>
#include <vector>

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

inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

inline void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The rank column of the transaction query: "," + "CASE cycle " and one line per code.
inline std::vector<std::string> RankColumnLines() {
  std::vector<std::string> lines = {",CASE cycle "};
  const char* codes[] = {"M", "E", "S", "B", "C", "D", "1", "2", "3", "4", "5"};
  for (int i = 0; i < 11; ++i) {
    std::string rank = (i < 9 ? "0" : "") + std::to_string(i + 1);
    lines.push_back(std::string("WHEN '") + codes[i] + "' THEN CAST('" + rank +
                    "' AS SQL_CHAR)   ");
  }
  lines.push_back("ELSE cycle END As \"STATUS\"  ");
  return lines;
}

// Build condition of the line builder on P_HTRX or P_DTRXAW, one piece per line.
inline std::vector<std::string> BuildCondition(const std::string& table, const Cycles& cycles) {
  std::vector<std::string> lines;
  bool detail = table == "P_DTRXAW";
  if (cycles.MidAndEnd()) {
    lines.push_back("   (( " + table + ".\"CYCLE\" = 'E' ) or");
    lines.push_back(std::string(detail ? "    " : "   ") + "( " + table + ".\"CYCLE\" = 'M' )");
  } else {
    lines.push_back(std::string(detail ? "   ( ( " : "   (( ") + table + ".\"CYCLE\" = '" +
                    cycles.text + "' )     ");
  }
  for (char code : cycles.boxes) {
    lines.push_back("  or ( " + table + ".\"CYCLE\" = '" + std::string(1, code) + "' )");
  }
  lines.push_back("  )");
  return lines;
}

// The same condition as the preview and e-payslip runs write it on P_HTRX.
inline std::vector<std::string> RunBuildCondition(const Cycles& cycles) {
  std::vector<std::string> lines;
  if (cycles.MidAndEnd()) {
    lines.push_back("   ( ( P_HTRX.\"CYCLE\" = 'E' ) or");
    lines.push_back("     ( P_HTRX.\"CYCLE\" = 'M' )");
  } else {
    lines.push_back("   (( P_HTRX.\"CYCLE\" = '" + cycles.text + "' )     ");
  }
  for (char code : cycles.boxes) {
    lines.push_back("  or ( P_HTRX.\"CYCLE\" = '" + std::string(1, code) + "' )");
  }
  lines.push_back("  )");
  return lines;
}

// Report condition on P_HTRX: "  PERIOD ='" + period + "'  AND " + the cycle test of
// the radio group's caption (Claim1, Claim2, Week1..5) or index (M, E, S, B, M and E).
inline std::string ReportCondition(const std::string& period, const Cycles& cycles) {
  std::string condition = "  PERIOD ='" + period + "'  AND ";
  const std::string& code = cycles.text;
  if (code == "C" || code == "D" || (code.size() == 1 && code[0] >= '1' && code[0] <= '5')) {
    return condition + "    (P_HTRX.\"CYCLE\" = '" + code + (code == "5" ? "'   )  " : "'  )   ");
  }
  if (cycles.MidAndEnd()) {
    condition += "   ( (P_HTRX.\"CYCLE\" = 'M'  OR P_HTRX.\"CYCLE\" = 'E')  ";
  } else {
    condition += "   ( P_HTRX.\"CYCLE\" = '" + code + "'";
  }
  if (cycles.Ticked('C')) condition += " or  P_HTRX.\"CYCLE\" = 'C'  ";
  if (cycles.Ticked('D')) condition += " or  P_HTRX.\"CYCLE\" = 'D'  ";
  if (cycles.Ticked('B')) condition += " or  P_HTRX.\"CYCLE\" = 'B'  ";
  if (cycles.Ticked('S')) condition += " or  P_HTRX.\"CYCLE\" = 'S' ";
  return condition + "  ) ";
}

// Allowance-sum condition on P_DTRXAW, ending in "AND".
inline std::string AllowanceSumCondition(const Cycles& cycles) {
  const std::string& code = cycles.text;
  if (code.size() == 1 && code[0] >= '1' && code[0] <= '5') {
    return "    (P_DTRXAW.\"CYCLE\" = '" + code + (code == "5" ? "'   )  AND" : "'  )  AND ");
  }
  if (code == "S" || code == "B" || code == "C" || code == "D") {
    return "   ( P_DTRXAW.\"CYCLE\" = '" + code + "' ) AND";
  }
  std::string condition = cycles.MidAndEnd()
                              ? " ( P_DTRXAW.\"CYCLE\" = 'E'  or    P_DTRXAW.\"CYCLE\" = 'M'  "
                              : "   ( P_DTRXAW.\"CYCLE\" = '" + code + "'  ";
  if (cycles.Ticked('C')) condition += " or  P_DTRXAW.\"CYCLE\" = 'C'  ";
  if (cycles.Ticked('D')) condition += " or  P_DTRXAW.\"CYCLE\" = 'D'  ";
  if (cycles.Ticked('B')) condition += " or  P_DTRXAW.\"CYCLE\" = 'B'  ";
  if (cycles.Ticked('S')) condition += " or  P_DTRXAW.\"CYCLE\" = 'S' ";
  return condition + "  ) AND";
}

// Casual condition on CASUAL.
inline std::vector<std::string> CasualCondition(const Cycles& cycles) {
  if (cycles.MidAndEnd()) {
    return {"   (( CASUAL.\"CYCLE\" = 'E' ) or", "   ( CASUAL.\"CYCLE\" = 'M' ) )"};
  }
  std::vector<std::string> lines = {"   (( CASUAL.\"CYCLE\" = '" + cycles.text + "' )     "};
  if (cycles.Ticked('B')) lines.push_back("  or ( CASUAL.\"CYCLE\" = 'B' )");
  if (cycles.Ticked('S')) lines.push_back("  or ( CASUAL.\"CYCLE\" = 'S' )");
  lines.push_back("  )");
  return lines;
}

// The base employee selection that the employee lists of the dialog start with.
inline std::vector<std::string> BaseEmployeeSelect(const std::string& userId) {
  const char* employee[] = {"EMP_NAME",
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
  std::string select = "SELECT ";
  for (const char* column : employee) select += std::string("EMPLOYEE.") + column + ",";
  select += "EMPSERV.EMP_STATUS,EMPLOYEE.DEPARTMENT_CODE,";
  select += "EMPSERV.OLD_SALARY,EMPSERV.INCREMENT_SALARY,EMPSERV.NEW_SALARY,";
  const char* more[] = {
      "CATEGORY_CODE",  "JOB_GRADE_CODE", "WIFE_WORK_STATUS", "DEPENDENT_CHILD", "SEX",
      "MARITAL_STATUS", "NK_NO",          "STOP_IND",         "RENEWAL",         "EMP_PASS_CANCEL",
      "IS_SVS_DISPY_YR"};
  for (const char* column : more) select += std::string("EMPLOYEE.") + column + ",";
  return {select,
          "EMPSERV.LEN_OF_SVS_MTH AS LEN_OF_SVS_MTH_1, EMPSERV.LEN_OF_SVS_YRS AS LEN_OF_SVS_YRS_1,",
          "EMPLOYEE.CONFIRM_DUE_DATE,EMPLOYEE.FCURR_CODE,EMPSERV.GRADE,EMPLOYEE.STOP_ENDDATE,"
          "EMPLOYEE.STOP_IND",
          "FROM EMPLOYEE,EMPSERV WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO AND",
          "EMPSERV.USERID ='" + userId + "'"};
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
