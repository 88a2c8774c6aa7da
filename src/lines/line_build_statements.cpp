/*
 * Builds the statements and lookups that a period's line build prepares before it walks the
 * transaction rows. These are the employee range column of the sort key, the line labels from the
 * payroll settings, the year-to-date sums, the negative allowance entries, the deletion of a
 * user's lines for one period, and the transaction statement text. The transaction statement and
 * the deduction query both get their cycle conditions from payroll::BuildCycleCondition, so header
 * rows and allowance entries follow the same cycle choice. The deduction query is linked to the
 * report module's transaction data source, so its rows follow the current transaction row's
 * employee.
 */
#include "lines/line_build_statements.h"

#include "data/dm_report.h"
#include "data/table_access.h"
#include "lines/line_build.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace payslip::lines {

// The supervisor sort shares the employee-number column. An unknown index gives an empty column,
// which leaves out both the range condition and the NAME1/NAME2 parameters.
std::string RangeColumn(int sortIndex) {
  switch (sortIndex) {
    case kSortEmployeeNo:
    case kSortSupervisor:
      return "P_HTRX.\"EMPCODE\"";
    case kSortName:
      return "EMPLOYEE.\"EMP_NAME\"";
    case kSortDepartment:
      return "EMPLOYEE.\"DEPARTMENT_CODE\"";
    case kSortCostCentre:
      return "EMPLOYEE.\"COST_CENTRE_CODE\"";
    case kSortCategory:
      return "EMPLOYEE.\"CATEGORY_CODE\"";
    case kSortDivision:
      return "EMPLOYEE.\"DIVISION_CODE\"";
    case kSortSection:
      return "EMPLOYEE.\"SECTION_CODE\"";
    default:
      return {};
  }
}

// Only the first PAYPARA row is read. With no row, both labels stay empty.
LineLabels LoadLineLabels(db::Connection& connection) {
  LineLabels labels;
  db::Table settings(connection, "TablePayPara");
  settings.tableName = "PAYPARA.ADT";
  settings.readOnly = true;
  settings.Open();
  if (!settings.Eof()) {
    // An empty column leaves the label as it was.
    if (std::string text = settings.FieldByName("BASIC").AsText(); !text.empty()) {
      labels.basic = text;
    }
    if (std::string text = settings.FieldByName("TOTAL_OT").AsText(); !text.empty()) {
      labels.totalOt = text;
    }
  }
  return labels;
}

// The sums run from January of the period's year up to the period itself. For example, period
// "202405" gives PERIOD1 "202401" and PERIOD2 "202405", grouped per employee.
void PrepareYearToDate(db::Query& query, const std::string& period) {
  query.Close();
  query.sql.Clear();
  for (const char* line :
       {"SELECT COUNT(P_htrx.\"PERIOD\") ,",
        " P_htrx.\"EMPCODE\" , sum(P_htrx.\"CPFEMPEE\" ) AS CPFEMPEE,",
        " sum( P_htrx.\"CPFEMPER\" ) AS CPFEMPER ,sum( P_htrx.\"GROSS_WAGE\" ) AS GROSS_WAGE ,",
        " sum( P_htrx.\"CPF_WAGE\" ) AS CPF_WAGE, sum( P_htrx.\"NETT_WAGE\" )  AS NETT_WAGE  ,",
        " sum( P_htrx.\"FWL\") AS FWL,sum( P_htrx.\"TOTAL_CPF\") AS TOTALCPF",
        "FROM \"P_htrx.ADT\" P_htrx,\"EMPLOYEE.ADT\" EMPLOYEE",
        "WHERE ( P_htrx.\"PERIOD\" >=:PERIOD1 AND PERIOD <= :PERIOD2 )",
        "AND ( P_htrx.EMPCODE = Employee.EMP_NO )", "GROUP BY", "P_htrx.\"EMPCODE\"", "order BY",
        "P_htrx.\"EMPCODE\""}) {
    query.sql.Add(line);
  }
  query.ParamByName("PERIOD1").SetText(period.substr(0, 4) + "01");
  query.ParamByName("PERIOD2").SetText(period);
  // The EMPCODE index lets the writers position on one employee's sums.
  query.SetIndexFieldNames("EMPCODE");
  query.Open();
}

// Only entries with a negative amount are read, ordered by employee and then code.
void PrepareDeductionQuery(LineBuildState& state) {
  db::Query& query = state.dm.AdsQueryDEDUCT;
  query.Close();
  query.sql.Clear();
  query.sql.Add("SELECT EMPCODE,ALLW_DED_CODE,AMOUNT FROM P_DTRXAW");
  // The trailing "and" is completed by the cycle condition lines added next.
  query.sql.Add("WHERE AMOUNT < 0 AND PERIOD = :PERIOD  and ");
  for (const std::string& line : payroll::BuildCycleCondition(
           state.options.cycles, payroll::CycleConditionTable::kAllowance)) {
    query.sql.Add(line);
  }
  query.sql.Add("order by EMPCODE,ALLW_DED_CODE");
  query.ParamByName("PERIOD").SetText(state.period);
  // The entries follow the transaction rows' employee; those of the coming employees
  // are read together.
  query.masterFields = "EMPCODE";
  query.linkReadAhead = 64;
  query.SetMasterSource(&state.dm.DataSourceP_HTRX);
  query.Open();
}

void DeletePeriodLines(db::Connection& connection, const std::string& userId,
                       const std::string& period) {
  // Only the rows of this user and this period go; other users' lines and the user's other periods
  // stay.
  db::Query remove(connection, "AdsQueryDELPeriod");
  remove.sql.Add("DELETE FROM PAYSLIP WHERE USERID=:USERID AND PERIOD=:PERIOD");
  data::GiveTablePassword(remove, "PAYSLIP");
  remove.ParamByName("USERID").SetText(userId);
  remove.ParamByName("PERIOD").SetText(period);
  remove.ExecSQL();
}

// The pieces run in this order: columns, rank columns, tables, the period and cycle filter, the
// amount filter, the range, the joins, the user filter, the three call clauses, then the ordering.
std::vector<std::string> TransactionQueryLines(const LineBuildOptions& options) {
  std::vector<std::string> lines = {
      "SELECT P_HTRX.PERIOD,P_HTRX.CYCLE,P_HTRX.EMPCODE,EMPSERV.NEW_SALARY, ",
      "P_HTRX.BASIC,EMPLOYEE.PAY_TYPE,EMPLOYEE.CVP_SCHEME,EMPLOYEE.FCURR_CODE,FUND_LEVY, ",
      "P_HTRX.nett_WAGE,P_HTRX.PAYDAY,P_HTRX.NVC,EMPSERV.NVCMAX,CPF_WAGE, ",
      "P_HTRX.BASICNVC,P_HTRX.TOTAL_NPL,DAILY_RATE,HOURLY_RATE, ",
      "P_HTRX.FWL,P_HTRX.SDF,P_HTRX.GROSS_WAGE,P_HTRX.OTAMT ",
      ",P_HTRX.CPFEMPEE,P_HTRX.CPFEMPER "};
  for (const std::string& line : payroll::RankColumnLines()) lines.push_back(line);
  lines.push_back("FROM \"P_HTRX.ADT\" P_HTRX,\"EMPLOYEE.ADT\" EMPLOYEE, \"EMPSERV.ADT\" EMPSERV ");
  lines.push_back("WHERE ( P_HTRX.PERIOD =:PERIOD ) AND ");
  for (const std::string& line :
       payroll::BuildCycleCondition(options.cycles, payroll::CycleConditionTable::kHeader)) {
    lines.push_back(line);
  }
  // With excludeNonPositiveNett, only rows with nett above zero are kept. Otherwise a row is kept
  // when any listed amount is non-zero, so a row with all zeros gives no payslip.
  if (options.excludeNonPositiveNett) {
    lines.push_back(" AND ( P_HTRX.\"NETT_WAGE\" > 0  )");
  } else {
    lines.push_back(
        "  AND (P_HTRX.\"DAILY_RATE\" <> 0 OR P_HTRX.TOTAL_DEDUCTION<> 0 OR "
        "P_HTRX.TOTAL_ALLOWANCE<> 0 OR P_HTRX.TOTAL_NPL<> 0 or P_HTRX.BASIC<> 0 or "
        "P_HTRX.NETT_WAGE<> 0 OR P_HTRX.GROSS_WAGE<> 0 OR P_HTRX.FWL<> 0 OR P_HTRX.SDF <> 0 )");
  }
  // Bounds are parameters: a bound holding a quote selects as typed and cannot
  // change the statement.
  if (const std::string column = RangeColumn(options.sortIndex); !column.empty()) {
    lines.push_back("and   ( " + column + " >=:NAME1 AND " + column + " <=:NAME2  ) ");
  }
  lines.push_back(" and ( EMPLOYEE.\"EMP_NO\" = EMPSERV.\"EMP_NO\" ) ");
  lines.push_back(" and ( EMPLOYEE.\"EMP_NO\" = P_HTRX.\"EMPCODE\" ) ");
  lines.push_back(" and EMPSERV.\"USERID\" =:USERID");
  // Each clause is added even when empty, as an empty line.
  lines.push_back(options.accessClause);
  lines.push_back(options.queryClause);
  lines.push_back(options.extraClause);
  // Employee comes first in the ordering because the build loop closes a payslip when EMPCODE
  // changes between consecutive rows.
  lines.push_back("ORDER BY p_HTRX.EMPCODE,P_HTRX.\"PERIOD\" ,P_HTRX.\"CYCLE\",STATUS ");
  return lines;
}

}  // namespace payslip::lines
