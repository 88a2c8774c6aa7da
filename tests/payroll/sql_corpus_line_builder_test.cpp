// Statements of the payslip line builder: the driver's queries and those of the writers.
#include "payroll/sql_corpus.h"
#include "payroll/sql_corpus_fragments.h"

namespace payslip::payroll::corpus {
namespace {

// The transaction query of the build, for one set of dialog choices.
struct Build {
  // Appended after the fixed prefix of the statement's name to form the case name.
  std::string name;
  // Feeds the P_HTRX build condition; the default text "E" with no boxes is the end month case.
  Cycles cycles;
  // True replaces the nine-column non-zero filter with a single NETT_WAGE > 0 test.
  bool excludeNett = false;
  // Picks the range condition. Values 0 and 4 range on EMPCODE, values 1 to 7 range on an EMPLOYEE
  // column through bound parameters, and 8 adds no range at all.
  int sortIndex = 0;
  // With sortIndex 0 or 4 these are pasted into the text as quoted literals. With 1 to 7 they are
  // bound as NAME1 and NAME2. Otherwise they are not used.
  std::string from, to;  // range bounds as typed
  // False leaves the access and extra lines empty and the query line a single space, so the
  // statement keeps the same number of lines.
  bool clauses = true;   // the call's query, access and extra clauses
};

// Assembles the pieces in the order the module emits them: select list, rank column, tables,
// period and cycle condition, amount filter, range, joins, user test, clauses and ordering.
CorpusStatement TransactionQuery(const Build& build) {
  // PERIOD starts as the only parameter; the range branch below may add two more.
  CorpusStatement statement{"TDM_Report.QueryP_HTRX " + build.name, {}, {{"PERIOD", kPeriod}}};
  std::vector<std::string>& lines = statement.lines;
  // The last select line carries no trailing comma, because the rank column lines appended next
  // open with their own.
  lines = {"SELECT P_HTRX.PERIOD,P_HTRX.CYCLE,P_HTRX.EMPCODE,EMPSERV.NEW_SALARY, ",
           "P_HTRX.BASIC,EMPLOYEE.PAY_TYPE,EMPLOYEE.CVP_SCHEME,EMPLOYEE.FCURR_CODE,FUND_LEVY, ",
           "P_HTRX.nett_WAGE,P_HTRX.PAYDAY,P_HTRX.NVC,EMPSERV.NVCMAX,CPF_WAGE, ",
           "P_HTRX.BASICNVC,P_HTRX.TOTAL_NPL,DAILY_RATE,HOURLY_RATE, ",
           "P_HTRX.FWL,P_HTRX.SDF,P_HTRX.GROSS_WAGE,P_HTRX.OTAMT ",
           ",P_HTRX.CPFEMPEE,P_HTRX.CPFEMPER "};
  Append(lines, RankColumnLines());
  lines.push_back("FROM \"P_HTRX.ADT\" P_HTRX,\"EMPLOYEE.ADT\" EMPLOYEE, \"EMPSERV.ADT\" EMPSERV ");
  // Ends in AND so the cycle condition pieces continue the WHERE clause directly.
  lines.push_back("WHERE ( P_HTRX.PERIOD =:PERIOD ) AND ");
  Append(lines, BuildCondition("P_HTRX", build.cycles));
  // The nett-only case tests NETT_WAGE alone. Every other case keeps rows where at least one of
  // nine amount or rate columns is non-zero.
  if (build.excludeNett) {
    lines.push_back(" AND ( P_HTRX.\"NETT_WAGE\" > 0  )");
  } else {
    lines.push_back(
        "  AND (P_HTRX.\"DAILY_RATE\" <> 0 OR P_HTRX.TOTAL_DEDUCTION<> 0 OR "
        "P_HTRX.TOTAL_ALLOWANCE<> 0 OR P_HTRX.TOTAL_NPL<> 0 or P_HTRX.BASIC<> 0 or "
        "P_HTRX.NETT_WAGE<> 0 OR P_HTRX.GROSS_WAGE<> 0 OR P_HTRX.FWL<> 0 OR P_HTRX.SDF <> 0 )");
  }
  // Indexed by sortIndex. The null slots at 0, 1 and 4 are never read, because those indices take
  // the EMPCODE or EMP_NAME paths. For example, index 6 yields EMPLOYEE."DIVISION_CODE" >=:NAME1.
  const char* codeColumns[] = {nullptr, nullptr,         "DEPARTMENT_CODE", "COST_CENTRE_CODE",
                               nullptr, "CATEGORY_CODE", "DIVISION_CODE",   "SECTION_CODE"};
  // Example: the nett-only case with E0001 and E9999 gives and ( P_HTRX."EMPCODE" >='E0001' AND
  // P_HTRX."EMPCODE" <='E9999' ).
  if (build.sortIndex == 0 || build.sortIndex == 4) {
    lines.push_back("and   ( P_HTRX.\"EMPCODE\" >='" + build.from + "' AND P_HTRX.\"EMPCODE\" <='" +
                    build.to + "' )");
  } else if (build.sortIndex <= 7) {
    // Index 1 ranges on EMP_NAME; 2, 3, 5, 6 and 7 read codeColumns, so index 3 ranges on
    // COST_CENTRE_CODE.
    std::string column = build.sortIndex == 1 ? "EMP_NAME" : codeColumns[build.sortIndex];
    lines.push_back("and   ( EMPLOYEE.\"" + column + "\" >=:NAME1 AND EMPLOYEE.\"" + column +
                    "\" <=:NAME2  ) ");
    // Bound after PERIOD, so a ranged statement carries three parameters in the order PERIOD,
    // NAME1, NAME2.
    statement.params.push_back({"NAME1", build.from});
    statement.params.push_back({"NAME2", build.to});
  }
  // These joins tie each transaction row to its employee and service rows. The next line narrows
  // EMPSERV to the fixed user kUser.
  lines.push_back(" and ( EMPLOYEE.\"EMP_NO\" = EMPSERV.\"EMP_NO\" ) ");
  lines.push_back(" and ( EMPLOYEE.\"EMP_NO\" = P_HTRX.\"EMPCODE\" ) ");
  lines.push_back(" and EMPSERV.\"USERID\" ='" + kUser + "'");
  // The access clause comes first, then the query clause, then the extra clause.
  lines.push_back(build.clauses ? kAccessClause : "");
  lines.push_back(build.clauses ? kQueryClause : " ");
  lines.push_back(build.clauses ? kExtraClause : "");
  lines.push_back("ORDER BY p_HTRX.EMPCODE,P_HTRX.\"PERIOD\" ,P_HTRX.\"CYCLE\",STATUS ");
  return statement;
}

// Only negative amounts are read as deductions, for the fixed employee E0001. The second line ends
// in "and" so the allowance-table form of the cycle condition follows it.
CorpusStatement DeductionQuery(const std::string& name, const Cycles& cycles) {
  CorpusStatement statement{"TDM_Report.AdsQueryDEDUCT " + name,
                            {"SELECT EMPCODE,ALLW_DED_CODE,AMOUNT FROM P_DTRXAW",
                             "WHERE AMOUNT < 0 AND PERIOD = :PERIOD  AND EMPCODE=:EMPCODE and "},
                            {{"PERIOD", kPeriod}, {"EMPCODE", "E0001"}}};
  Append(statement.lines, BuildCondition("P_DTRXAW", cycles));
  statement.lines.push_back("order by EMPCODE,ALLW_DED_CODE");
  return statement;
}

// The flag adds DEPARTMENT_CODE both after the select list and to GROUP BY, so every
// non-aggregated column stays grouped.
CorpusStatement CasualQuery(const std::string& name, const Cycles& cycles, bool holmgarth) {
  CorpusStatement statement{
      "TDM_Report.QueryHeadCount casual payments " + name,
      {"SELECT EMPCODE,PERIOD,CYCLE,RATE,SUM(HOUR) AS HOUR,SUM(AMOUNT) AS AMOUNT "},
      {{"period", kPeriod}}};
  if (holmgarth) statement.lines.push_back(",DEPARTMENT_CODE");
  statement.lines.push_back("FROM CASUAL  WHERE PERIOD=:PERIOD and");
  Append(statement.lines, CasualCondition(cycles));
  // The std::string start is needed because the ternary yields a const char*, and two pointers
  // cannot be added.
  statement.lines.push_back(std::string("GROUP BY EMPCODE,PERIOD,CYCLE,RATE") +
                            (holmgarth ? ",DEPARTMENT_CODE" : ""));
  statement.lines.push_back("ORDER BY EMPCODE");
  return statement;
}

// Reuses the header cycle condition but rewrites its ends, so it follows the WHERE line and closes
// with a lone parenthesis.
CorpusStatement BankQuery(const std::string& name, const Cycles& cycles) {
  CorpusStatement statement{
      "QueryEmpTrxMain bank split " + name,
      {"SELECT EMPCODE ,Sum( NETT_WAGE)  as NETTPAY ,  sum( BANKAMT )  as NETT_WAGE ,",
       "\tsum( CHEQAMT  )  as CHEQAMT ,", "\tsum( CASHAMT  )  as CASHAMT",
       " From P_HTRX WHERE PERIOD=:PERIOD "},
      {{"period", kPeriod}, {"userid", kUser}}};
  // Relies on the condition having at least one piece, since front and back are read without a
  // check.
  std::vector<std::string> condition = BuildCondition("P_HTRX", cycles);
  // Drops the first three characters of the opening piece and puts " and  " in their place,
  // joining it to the period test.
  condition.front() = " and  " + condition.front().substr(3);
  // With a single piece, front and back are the same string, so this overwrites the rewrite above
  // and leaves just ")".
  condition.back() = ")";
  Append(statement.lines, condition);
  // Limits the sums to employees that appear in PAYSLIP for the bound user.
  Append(statement.lines,
         {" AND EMPCODE IN (SELECT DISTINCT EMP_NO FROM PAYSLIP WHERE USERID=:USERID )", "GROUP BY",
          "EMPCODE"});
  return statement;
}

// Gathers the line builder statements. These are the year-to-date totals from kYearStart to
// kPeriod, nine transaction queries covering sortIndex 0 through 8 once each, three variants each
// of the deduction, casual and bank queries, and fixed lookups.
std::vector<CorpusStatement> LineBuilderStatements() {
  std::vector<CorpusStatement> statements = {
      {"TDM_PaySlip.QueryYTDTrx",
       {"SELECT COUNT(P_htrx.\"PERIOD\") ,",
        " P_htrx.\"EMPCODE\" , sum(P_htrx.\"CPFEMPEE\" ) AS CPFEMPEE,",
        " sum( P_htrx.\"CPFEMPER\" ) AS CPFEMPER ,sum( P_htrx.\"GROSS_WAGE\" ) AS GROSS_WAGE ,",
        " sum( P_htrx.\"CPF_WAGE\" ) AS CPF_WAGE, sum( P_htrx.\"NETT_WAGE\" )  AS NETT_WAGE  ,",
        " sum( P_htrx.\"FWL\") AS FWL,sum( P_htrx.\"TOTAL_CPF\") AS TOTALCPF",
        "FROM \"P_htrx.ADT\" P_htrx,\"EMPLOYEE.ADT\" EMPLOYEE   ",
        "WHERE ( P_htrx.\"PERIOD\" >=:PERIOD1 AND PERIOD <= :PERIOD2 )  ",
        "AND ( P_htrx.EMPCODE = Employee.EMP_NO )", "GROUP BY", "P_htrx.\"EMPCODE\"", "order BY",
        "P_htrx.\"EMPCODE\""},
       {{"PERIOD1", kYearStart}, {"PERIOD2", kPeriod}}},
      TransactionQuery(
          {"end month, nett only, employee range", {"E", ""}, true, 0, "E0001", "E9999"}),
      TransactionQuery({"mid and end month with bonus special claims, by name",
                        {"M,E", "BSCD"},
                        false,
                        1,
                        "A",
                        "ZZZ"}),
      TransactionQuery(
          {"week 3 with week boxes, by department", {"3", "35"}, false, 2, "D01", "D99"}),
      TransactionQuery({"special period, by cost centre", {"S", ""}, false, 3, "C01", "C99"}),
      TransactionQuery({"bonus period, by supervisor", {"B", ""}, true, 4, "E0001", "E0500"}),
      TransactionQuery({"claim 1, by category", {"C", "D"}, false, 5, "CAT1", "CAT9"}),
      TransactionQuery({"claim 2, by division", {"D", ""}, false, 6, "DIV1", "DIV9"}),
      TransactionQuery({"mid month, by section", {"M", "1"}, false, 7, "SEC1", "SEC9"}),
      TransactionQuery(
          {"end month, combined sort, no clauses", {"E", ""}, false, 8, "", "", false}),
      DeductionQuery("end month", {"E", ""}),
      DeductionQuery("mid and end month with bonus special", {"M,E", "BS"}),
      DeductionQuery("week 2 with claim boxes", {"2", "CD"}),
      {"job order table check, data dictionary",
       {"SELECT PARENT FROM system.columns WHERE PARENT=:TABLENAME"},
       {{"TABLENAME", "JOBORDER_HD"}}},
      {"job order table check, free tables", {"SELECT * FROM JOBORDER_HD"}, {}},
      {"job order base wages",
       {"SELECT EMP_NO, BASE_WAGE FROM JOBORDER_HD WHERE PERIOD=:PERIOD"},
       {{"PERIOD", kPeriod}}},
      {"job order service rows", {"SELECT EMP_NO,USERID,NEW_SALARY FROM EMPSERV "}, {}},
      CasualQuery("end month", {"E", ""}, false),
      CasualQuery("mid and end month, HOLMGARTH", {"M,E", ""}, true),
      CasualQuery("mid month with bonus and special", {"M", "BS"}, false),
      {"claim lines AdsQueryClaim",
       {"SELECT EMPCODE,REMARK,MEDICAL_CODE,EMPLOYER_AMOUNT", " FROM MEDICAL",
        "WHERE EMPCODE=:EMPCODE AND  PERIOD_TO_TRANSFER=:PERIOD AND",
        "(CYCLE=:CYCLE1 OR CYCLE=:CYCLE2)  AND MEDICAL_CODE=:MEDICAL_CODE",
        "and TRANSFER_TO_PAYROLL=True"},
       {{"EMPCODE", "E0001"},
        {"PERIOD", kPeriod},
        {"CYCLE1", "M"},
        {"CYCLE2", "E"},
        {"MEDICAL_CODE", "EXPENSES"}}},
      BankQuery("end month", {"E", ""}),
      BankQuery("mid and end month with bonus", {"M,E", "B"}),
      BankQuery("week 4 with week 5", {"4", "5"}),
      {"QueryEmpTrx bank accounts",
       {"SELECT EMP_BNK.\"EMP_CODE\" as EMPCODE,EMP_BNK.\"BANK_ID\" ,EMP_BNK.\"BANK_BRANCH\" ,",
        "\tEMP_BNK.\"BANK_AC_NO\" ,", "\tEMP_BNK.\"PERCENT\"   ,", " EMP_BNK.\"BANK_CODE\"",
        " From EMP_BNK ", " Where ", "  EMP_CODE=:EMPCODE   "},
       {{"EMPCODE", "E0001"}}},
  };
  return statements;
}

}  // namespace

// Runs SqlCorpusTest once per statement, with CorpusTestName naming each case.
INSTANTIATE_TEST_SUITE_P(LineBuilder, SqlCorpusTest, ::testing::ValuesIn(LineBuilderStatements()),
                         CorpusTestName);

}  // namespace payslip::payroll::corpus
