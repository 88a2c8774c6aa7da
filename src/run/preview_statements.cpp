/*
 * Builds the SQL text of the preview run's three statements as lists of lines, and SetQueryLines
 * loads such a list into a query. The period header and year-to-date statements read one of two
 * header tables, as HeaderSource chooses. The line statement joins the user's payslip rows to the
 * employee and service tables and ends with the ORDER BY of the chosen sort index. Periods, the
 * user id and the mailbox are named parameters; only the fixed cycle codes and the caller's cycle
 * text are written into the text.
 */
#include "run/preview_statements.h"

#include <array>
#include <string_view>

#include "platform/db/query.h"

namespace payslip::run {
namespace {

// Pads the line on the right with spaces up to `width` (160 by default); a line already at or over
// the width is returned whole, never cut.
std::string Padded(std::string line, std::size_t width = 160) {
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

// In history mode OP_HTRX is aliased as P_HTRX, so the P_HTRX."CYCLE" terms below work with either
// table.
std::string HeaderTable(HeaderSource source) {
  return source.history ? "FROM OP_HTRX AS P_HTRX" : "FROM P_HTRX";
}

// One OR term for an extra cycle; code 'B' gives or ( P_HTRX."CYCLE" = 'B' ).
std::string CycleTerm(char code) { return std::string("or ( P_HTRX.\"CYCLE\" = '") + code + "' )"; }

// Indexed by sort choice 0 to 11, in the same order as the dialog's sort items; every clause ends
// with EMP_NO, so rows with equal keys keep a fixed order.
constexpr std::array<std::string_view, 12> kSortClauses = {
    "ORDER BY EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPSERV.\"DEPARTMENT\", EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPSERV.\"COST_CENTRE\", EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPLOYEE.\"SUPERVISOR_CODE\", EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPSERV.\"CATEGORY\", EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPLOYEE.\"DIVISION_CODE\", EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPLOYEE.\"SECTION_CODE\", EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPSERV.\"DEPARTMENT\",EMPSERV.\"CATEGORY\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPSERV.\"COMPANY\",EMPLOYEE.\"EMP_NAME\",EMPLOYEE.\"EMP_NO\"",
    "ORDER BY EMPSERV.\"COMPANY\",EMPSERV.DEPARTMENT,EMPLOYEE.\"EMP_NO\"",
    "ORDER BY "
    "EMPSERV.\"DEPARTMENT\",EMPSERV.\"SECTION\",EMPLOYEE.\"BRANCH_CODE\",EMPLOYEE.\"EMP_NO\"",
};

}  // namespace

// The query is closed before its text changes, and the old text is cleared so the lines replace it
// rather than add to it.
void SetQueryLines(db::Query& query, const std::vector<std::string>& lines) {
  query.Close();
  query.sql.Clear();
  for (const std::string& line : lines) query.sql.Add(line);
}

std::vector<std::string> PeriodHeaderQueryLines(const payroll::CycleChoice& cycles,
                                                bool multiplePeriods, HeaderSource source) {
  // The WHERE line ends in "and", so the parenthesised cycle group that follows completes the
  // condition.
  std::vector<std::string> lines = {
      Padded("SELECT PERIOD,EMPCODE,sum(payday) as PAYDAY,SUM(NETT_WAGE) AS NETT_WAGE,"
             "SUM(GROSS_WAGE) AS GROSS_WAGE,SUM(CPF_WAGE) AS CPF_WAGE,sum(anlv_bal) as MSO"),
      Padded(",SUM(TOTAL_CPF) AS TOTAL_CPF,SUM(SDF) AS SDF,SUM(CPFEMPEE) AS CPFEMPEE,"
             "SUM(FWL) AS FWL,SUM(CPFEMPER) AS CPFEMPER"),
      HeaderTable(source),
      multiplePeriods ? "WHERE  PERIOD>=:PERIOD  and" : "WHERE   PERIOD=:PERIOD  and",
  };
  // The group opens two parentheses and the last line closes the outer one; e.g. cycle text "E"
  // with Bonus ticked gives (( … = 'E' ), or ( … = 'B' ), ).
  if (cycles.MidAndEnd()) {
    lines.push_back("( ( P_HTRX.\"CYCLE\" = 'E' ) or");
    lines.push_back("( P_HTRX.\"CYCLE\" = 'M' )");
  } else {
    lines.push_back("(( P_HTRX.\"CYCLE\" = '" + cycles.cycleText + "' )");
  }
  // Each ticked extra cycle adds one OR term, in the order C, D, B, S, then weeks 1 to 5.
  for (char code : std::string_view("CDBS12345")) {
    if (cycles.Ticked(code)) lines.push_back(CycleTerm(code));
  }
  // The claim terms come twice, as the run has always written them; they select
  // the same rows.
  for (char code : std::string_view("CD")) {
    if (cycles.Ticked(code)) lines.push_back(CycleTerm(code));
  }
  lines.push_back(")");
  lines.push_back("group by PERIOD,EMPCODE");
  lines.push_back("order by EMPCODE,PERIOD");
  return lines;
}

// No cycle filter: every cycle from PERIOD1 through PERIOD2 inclusive is summed.
std::vector<std::string> YearToDateQueryLines(HeaderSource source) {
  return {
      "SELECT EMPCODE,SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) AS GROSS_WAGE,"
      "SUM(CPF_WAGE) AS CPF_WAGE,",
      "SUM(TOTAL_CPF) AS TOTAL_CPF,SUM(SDF) AS SDF,SUM(CPFEMPEE) AS CPFEMPEE,"
      "SUM(FWL) AS FWL,SUM(CPFEMPER) AS CPFEMPER",
      HeaderTable(source),
      "WHERE PERIOD>=:PERIOD1 AND PERIOD<=:PERIOD2",
      "GROUP BY EMPCODE",
      "ORDER BY EMPCODE",
  };
}

std::string SortClause(int sortIndex) {
  // An index out of range, such as -1 or 12, falls back to employee number order.
  if (sortIndex < 0 || sortIndex >= static_cast<int>(kSortClauses.size())) sortIndex = 0;
  return std::string(kSortClauses[sortIndex]);
}

std::vector<std::string> LineQueryLines(int sortIndex, bool mailbox) {
  std::vector<std::string> lines = {
      "SELECT PAYSLIP.*,EMPLOYEE.PAY_GROUP,EMPSERV.COST_CENTRE AS COST_CENTRE_CODE,",
      "EMPSERV.DEPARTMENT AS DEPARTMENT_CODE,EMPLOYEE.FCURR_CODE,EMPLOYEE.SURNAME,",
      "EMPLOYEE.E_PASS,EMPLOYEE.INCOME_TAX_AC_NO,EMPLOYEE.LOCAL_CURR_CODE,",
      "EMPLOYEE.IS_SEMI_MTH,EMPLOYEE.NEW_IC,EMPLOYEE.BANK_ID,",
      "EMPLOYEE.BANK_BRANCH_CODE,EMPLOYEE.BANK_AC_NO,EMPLOYEE.LEAVE_SCHEME,EMPLOYEE.HIRED_DATE,",
      "EMPLOYEE.FUND_LEVY,EMPLOYEE.BENEFIT_SCHEME,EMPLOYEE.PAY_TYPE,EMPLOYEE.DIVISION_CODE,",
      "EMPSERV.occupation AS OCCUPATION_CODE,EMPLOYEE.MESSAGE1,EMPLOYEE.MESSAGE2,",
      "EMPLOYEE.EMP_NAME,EMPLOYEE.ADDR1,EMPLOYEE.ADDR2,EMPLOYEE.ADDR3,EMPLOYEE.POSTAL_CODE,",
      "EMPLOYEE.SUPERVISOR_CODE,EMPSERV.CATEGORY AS CATEGORY_CODE,EMPLOYEE.TERMINATION_DATE,",
      "EMPSERV.COMPANY AS COMPANY_CODE,EMPSERV.SECTION AS SECTION_CODE,EMPLOYEE.BRANCH_CODE",
      ",PERIOD+PAYSLIP.EMP_NO AS PERIODEMPCODE",
      "FROM PAYSLIP,EMPLOYEE,EMPSERV",
      "WHERE EMPLOYEE.EMP_NO=PAYSLIP.EMP_NO AND PAYSLIP.USERID=:USERID",
      "AND EMPSERV.EMP_NO=EMPLOYEE.EMP_NO AND EMPSERV.USERID=:USERID",
  };
  // When `mailbox` is set, the caller must also bind MAILBOX.
  if (mailbox) lines.push_back("AND UPPER(EMPLOYEE.EMAIL_AC_NO)=:MAILBOX");
  // For each employee, lines come period by period in print-line order; index 1 gives ORDER BY
  // EMPLOYEE."EMP_NAME",EMPLOYEE."EMP_NO",PERIOD,PRTLINE.
  lines.push_back(SortClause(sortIndex) + ",PERIOD,PRTLINE");
  return lines;
}

}  // namespace payslip::run
