// Statements of the payslip report form: its data sets, field rules, home/host split,
// medical summaries, contribution helpers and the claim transfer.
#include "payroll/sql_corpus.h"
#include "payroll/sql_corpus_fragments.h"

namespace payslip::payroll::corpus {
namespace {

// The cheque number query: the period-and-cycle condition of the dialog's choice.
CorpusStatement ChequeQuery(const std::string& name, const Cycles& cycles) {
  // The period reaches the report condition as an argument rather than as a bound parameter, so
  // the statement carries no parameters. The " Where  " line leads straight into that condition,
  // and the rows come out ordered by EMPCODE.
  return {"tmpQueryEmpTrxCHEQ cheque numbers " + name,
          {"SELECT P_HTRX.\"EMPCODE\" ,P_HTRX.\"CHEQNO\" ", "From P_HTRX ", " Where  ",
           ReportCondition(kPeriod, cycles), " order by EMPCODE"},
          {}};
}

// The pay code sum of the BANK and BANKPAYMENT profiles over the period's chosen cycles.
CorpusStatement PayCodeSum(const std::string& name, const Cycles& cycles) {
  // The allowance-sum condition follows "WHERE " and is continued on the next line by the period
  // and pay code tests. The fixed pay code BNK2 is bound as CODE, and the sums are grouped per
  // employee.
  return {"adsqryAW pay code sum " + name,
          {"SELECT EMPCODE,SUM(AMOUNT) AS AMOUNT FROM P_DTRXAW",
           "WHERE " + AllowanceSumCondition(cycles), " PERIOD=:PERIOD AND ALLW_DED_CODE=:CODE ",
           "GROUP BY EMPCODE"},
          {{"PERIOD", kPeriod}, {"CODE", "BNK2"}}};
}

// Fixed report statements come first, followed by five cheque and five pay code sum variants. Both
// sets include end month, mid and end month with all four extra boxes, and week 5. Only the cheque
// set tries special and claim choices, and only the pay code set tries bonus and week 1.
std::vector<CorpusStatement> ReportStatements() {
  // The layout pay code and ESPP sums share one text and differ only in parameters. The first
  // spans kYearStart to kPeriod with an empty CODE2; the second covers a wider period range over
  // two codes. The foreign currency transaction query binds four cycles and appends the query and
  // access clauses after the cycle group, before GROUP BY. The employer amount statement binds
  // kPeriod as both bounds, so it covers a single period. The claim transfer entries clear three
  // tables by period and then read pay items back for appending.
  return {
      {"TFormPayslip.AdsQueryCode",
       {"SELECT \"CODE\",CATEGORY,\"DESC\", VAR_BUDGET  FROM CODE"},
       {}},
      {"TFormPayslip.AdsQueryLEVY", {"SELECT *  FROM FW_LEVY "}, {}},
      {"TFormPayslip.adsqryAW",
       {"SELECT EMPCODE,SUM(AMOUNT) FROM P_DTRXAW", "WHERE EMPCODE=:EMPCODE ", "GROUP BY EMPCODE"},
       {{"EMPCODE", "E0001"}}},
      {"TFormPayslip.AdsQueryPHTRX working days",
       {"select sum(payday) as payday from p_htrx where empcode=:empcode", "and period=:period"},
       {{"empcode", "E0001"}, {"period", kPeriod}}},
      {"TFormPayslip.AdsQueryCustom", {"SELECT * FROM CUSTOM "}, {}},
      {"SumPayCodeWindow AdsQueryAW layout pay code",
       {"SELECT PERIOD,EMPCODE,SUM(AMOUNT) AS AMOUNT", "FROM P_DTRXAW",
        "WHERE PERIOD>=:PERIOD1 AND PERIOD<=:PERIOD2",
        "AND EMPCODE=:EMPCODE AND (ALLW_DED_CODE=:CODE  OR ALLW_DED_CODE=:CODE2)",
        "GROUP BY PERIOD,EMPCODE", "ORDER BY PERIOD,EMPCODE"},
       {{"PERIOD1", kYearStart},
        {"PERIOD2", kPeriod},
        {"EMPCODE", "E0001"},
        {"CODE", "OTH1"},
        {"CODE2", ""}}},
      {"FillEsppSummary AdsQueryAW ESPP windows",
       {"SELECT PERIOD,EMPCODE,SUM(AMOUNT) AS AMOUNT", "FROM P_DTRXAW",
        "WHERE PERIOD>=:PERIOD1 AND PERIOD<=:PERIOD2",
        "AND EMPCODE=:EMPCODE AND (ALLW_DED_CODE=:CODE  OR ALLW_DED_CODE=:CODE2)",
        "GROUP BY PERIOD,EMPCODE", "ORDER BY PERIOD,EMPCODE"},
       {{"PERIOD1", "202401"},
        {"PERIOD2", "202412"},
        {"EMPCODE", "E0001"},
        {"CODE", "ESPP"},
        {"CODE2", "ESPPW"}}},
      {"ZORN daily-rated periods",
       {"SELECT START_DATE, END_DATE FROM DAILY ", "WHERE EMPCODE=:EMPCODE                 ",
        "AND PERIOD=:PERIOD                     ", "ORDER BY START_DATE, END_DATE          "},
       {{"EMPCODE", "E0001"}, {"PERIOD", kPeriod}}},

      {"MARISCOVE AdsQueryQHTRX foreign currency employees",
       {"SELECT employee.bank_id,EMPLOYEE.BANK_BRANCH_CODE,EMPLOYEE.BANK_AC_NO,EMPLOYEE.FCURR_CODE,"
        "EMPLOYEE.EMP_NAME,EMPLOYEE.EMP_NO,SUM(P_HTRX.total_npl) AS total_npl,SUM(P_HTRX.BASIC) AS "
        "BASIC,SUM(P_HTRX.NETT_WAGE) AS NETT_WAGE",
        "FROM P_HTRX,EMPLOYEE,EMPSERV                              ",
        "WHERE P_HTRX.PERIOD=:PERIOD                                ",
        "AND EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID     ",
        "AND P_HTRX.EMPCODE=EMPLOYEE.EMP_NO                         ",
        "AND EMPLOYEE.FCURR_CODE <>'SGD'",
        "AND (P_HTRX.CYCLE=:CYCLE1                                         ",
        "OR P_HTRX.CYCLE=:CYCLE2                                           ",
        "OR P_HTRX.CYCLE=:CYCLE3                                           ",
        "OR P_HTRX.CYCLE=:CYCLE4)                                          ", kQueryClause,
        kAccessClause,
        "GROUP BY employee.bank_id,EMPLOYEE.BANK_BRANCH_CODE,EMPLOYEE.BANK_AC_NO,"
        "EMPLOYEE.FCURR_CODE,EMPLOYEE.EMP_NAME,EMPLOYEE.EMP_NO",
        "ORDER BY EMPLOYEE.EMP_NO"},
       {{"PERIOD", kPeriod},
        {"USERID", kUser},
        {"CYCLE1", "E"},
        {"CYCLE2", "B"},
        {"CYCLE3", "S"},
        {"CYCLE4", "M"}}},
      {"MARISCOVE AdsQueryOallw foreign pay items",
       {"SELECT * FROM P_DTRXF", "WHERE PERIOD=:PERIOD"},
       {{"PERIOD", kPeriod}}},
      {"MARISCOVE AdsQueryEmpMisc split settings", {"SELECT * FROM EMPMISC"}, {}},
      {"MARISCOVE work table clear",
       {"DELETE FROM  P_HISTRPT1 WHERE USERID=:USERID"},
       {{"USERID", kUser}}},
      {"MARISCOVE work table rows",
       {"SELECT * FROM  P_HISTRPT1 WHERE USERID=:USERID order by emp_no "},
       {{"USERID", kUser}}},

      {"medical entitlement overrides AdsQueryAdjuClaim", {"SELECT * FROM EMPCLAIM"}, {}},
      {"medical claimed amount AdsQueryClaim",
       {"SELECT SUM(EMPLOYER_AMOUNT) AS AMOUNT FROM MEDICAL WHERE EMPCODE=:EMPCODE  ",
        "AND MEDICAL_CODE=:MEDICAL_CODE AND (MEDICAL_DATE>=:DATE1  AND MEDICAL_DATE<=:DATE2) AND "
        "CLAIM_APPROVED=TRUE "},
       {{"EMPCODE", "E0001"},
        {"MEDICAL_CODE", "AMED"},
        {"DATE1", "2024-01-01"},
        {"DATE2", "2024-06-30"}}},
      {"ULMSTEDER medical pay code AdsQueryClaim",
       {"SELECT SUM(AMOUNT) AS AMOUNT FROM P_DTRXAW ",
        "WHERE EMPCODE=:EMPCODE AND ALLW_DED_CODE=:MEDICAL_CODE ",
        "AND PERIOD>=:PERIOD1 AND PERIOD <=:PERIOD2 "},
       {{"EMPCODE", "E0001"},
        {"MEDICAL_CODE", "MED01"},
        {"PERIOD1", kYearStart},
        {"PERIOD2", kPeriod}}},

      {"TSRS scheme caption",
       {"SELECT * FROM ALLOWNCE WHERE ALLOW_CODE=:CODE AND YEAR=:YEAR"},
       {{"CODE", "SRSER"}, {"YEAR", kYear}}},
      {"TSRS custom parameter",
       {"SELECT * FROM CUSTOM where module=:module and Parameter=:Parameter"},
       {{"module", "VORKEN"}, {"Parameter", "SRS"}}},
      {"TSRS CheckStatus", {"select * from EMPMISC WHERE EMP_NO=:EMP_NO"}, {{"EMP_NO", "E0001"}}},
      {"TSRS EmployerAmount",
       {"SELECT sum(AMOUNT) AS AMOUNT FROM P_DTRXAW where EMPCODE=:EMPCODE AND PERIOD>=:PERIOD1 "
        "and "
        "PERIOD<=:PERIOD2",
        "AND ALLW_DED_CODE=:CODE"},
       {{"EMPCODE", "E0001"}, {"PERIOD1", kPeriod}, {"PERIOD2", kPeriod}, {"CODE", "SRSER"}}},
      {"TCodeUtils codes", {"SELECT * FROM CODE"}, {}},

      {"PENDRAKO employees with claims",
       {"SELECT EMPLOYEE.EMP_NO FROM EMPLOYEE,MEDICAL WHERE PERIOD_TO_TRANSFER=:PERIOD AND "
        "EMPLOYEE.EMP_NO=medical.EMPCODE GROUP BY EMPLOYEE.EMP_NO ORDER BY EMPLOYEE.EMP_NO"},
       {{"PERIOD", kPeriod}}},
      {"PENDRAKO claims of one employee",
       {"SELECT EMPCODE,MEDICAL_CODE,SUM(EMPLOYER_AMOUNT) AS AMOUNT FROM MEDICAL WHERE "
        "PERIOD_TO_TRANSFER=:PERIOD and EMPCODE=:EMPCODE GROUP BY EMPCODE,MEDICAL_CODE ORDER BY "
        "EMPCODE"},
       {{"PERIOD", kPeriod}, {"EMPCODE", "E0001"}}},
      {"PENDRAKO clear OP_HTRX",
       {"DELETE FROM OP_HTRX WHERE PERIOD=:PERIOD"},
       {{"PERIOD", kPeriod}}},
      {"PENDRAKO clear OP_DTRXAW",
       {"DELETE FROM OP_DTRXAW WHERE PERIOD=:PERIOD"},
       {{"PERIOD", kPeriod}}},
      {"PENDRAKO clear OYTDEMPL",
       {"DELETE FROM OYTDEMPL WHERE PERIOD=:PERIOD"},
       {{"PERIOD", kPeriod}}},
      {"PENDRAKO pay items for appending", {"SELECT * FROM OP_DTRXAW "}, {}},

      {"line table columns probe", {"SELECT * FROM PAYSLIP  "}, {}},
      ChequeQuery("end month", {"E", ""}),
      ChequeQuery("mid and end month with claims bonus special", {"M,E", "CDBS"}),
      ChequeQuery("special with claim 1", {"S", "C"}),
      ChequeQuery("claim 2", {"D", "CB"}),
      ChequeQuery("week 5", {"5", ""}),
      PayCodeSum("end month", {"E", ""}),
      PayCodeSum("mid and end month with claims bonus special", {"M,E", "CDBS"}),
      PayCodeSum("bonus period", {"B", ""}),
      PayCodeSum("week 1", {"1", ""}),
      PayCodeSum("week 5", {"5", ""}),
  };
}

}  // namespace

// Registers each report statement as a case of SqlCorpusTest named by CorpusTestName.
INSTANTIATE_TEST_SUITE_P(Report, SqlCorpusTest, ::testing::ValuesIn(ReportStatements()),
                         CorpusTestName);

}  // namespace payslip::payroll::corpus
