// Statements of the parameter dialog, the preview run, the e-payslip run, the pay advice
// records and the export files.
#include "payroll/sql_corpus.h"
#include "payroll/sql_corpus_fragments.h"

namespace payslip::payroll::corpus {
namespace {

// Twelve ORDER BY clauses, indexed by the dialog's sort choice, so PreviewLineQuery needs a
// sortIndex from 0 to 11. Index 0 sorts by employee number alone. Index 1 sorts by name and then
// number. Most of the later entries put a grouping column such as department, cost centre or
// company before name and number. Index 8 and index 10 use no name at all, and index 11 uses three
// grouping columns before the number.
const char* const kSortClauses[] = {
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

// The report's line query of the preview run for one sort choice.
CorpusStatement PreviewLineQuery(int sortIndex, bool fenworthix, const std::string& user) {
  // The name carries the sort index, the fenworthix flag and a designer mark, so each variant gets
  // its own test name. For example, sortIndex 3 without fenworthix for kUser gives
  // "TFormPayslip.AdsQueryEmp preview lines, sort 3". The select joins EMPLOYEE, EMPSERV and
  // PAYSLIP and limits both PAYSLIP and EMPSERV to the same :USERID.
  CorpusStatement statement{
      "TFormPayslip.AdsQueryEmp preview lines, sort " + std::to_string(sortIndex) +
          (fenworthix ? ", FENWORTHIX" : "") + (user == kUser ? "" : ", designer"),
      {"SELECT PAYSLIP.*,PAY_GROUP,EMPSERV.COST_CENTRE AS COST_CENTRE_CODE,"
       "EMPSERV.DEPARTMENT AS DEPARTMENT_CODE,FCURR_CODE,SURNAME,E_PASS,INCOME_TAX_AC_NO,",
       "LOCAL_CURR_CODE,IS_SEMI_MTH,NEW_IC,EMPLOYEE.EMP_NO,BANK_ID,BANK_BRANCH_CODE,BANK_AC_NO,"
       "LEAVE_SCHEME,HIRED_DATE,FUND_LEVY,BENEFIT_SCHEME,PAY_TYPE,DIVISION_CODE,",
       "EMPSERV.occupation AS OCCUPATION_CODE,MESSAGE1,MESSAGE2,EMP_NAME,ADDR1,ADDR2,ADDR3,"
       "POSTAL_CODE,SUPERVISOR_CODE,EMPSERV.CATEGORY AS CATEGORY_CODE,TERMINATION_DATE,",
       "EMPSERV.COMPANY AS COMPANY_CODE,EMPSERV.SECTION AS SECTION_CODE,BRANCH_CODE",
       ",PERIOD+PAYSLIP.EMP_NO AS PERIODEMPCODE", "FROM EMPLOYEE,EMPSERV,PAYSLIP",
       "WHERE EMPLOYEE.EMP_NO=PAYSLIP.EMP_NO AND PAYSLIP.USERID=:USERID",
       "AND EMPSERV.EMP_NO=EMPLOYEE.EMP_NO AND EMPSERV.USERID=:USERID"},
      {{"USERID", user}}};
  // This goes in before the ORDER BY line, so its leading "and" extends the WHERE chain.
  if (fenworthix) statement.lines.push_back("and UPPER(EMAIL_AC_NO)='PAYSLIP@FENWORTHIX.COM.SG'");
  // Only kUser gets the chosen sort clause. Any other user, such as "MASTER" below, gets ORDER BY
  // PRTLINE alone and never indexes kSortClauses. The suffix keeps each employee's lines in period
  // and print-line order after the chosen key. For example, sortIndex 1 gives "ORDER BY
  // EMPLOYEE."EMP_NAME",EMPLOYEE."EMP_NO",PERIOD,PRTLINE".
  if (user == kUser) {
    statement.lines.push_back(std::string(kSortClauses[sortIndex]) + ",PERIOD,PRTLINE");
  } else {
    statement.lines.push_back("ORDER BY PRTLINE");
  }
  return statement;
}

// The period header query of the preview run.
CorpusStatement PreviewHeaderQuery(const std::string& name, const Cycles& cycles, bool multiple,
                                   bool pendrako) {
  // With multiple set, PERIOD= turns into PERIOD>= and "202401" is bound instead of kPeriod. With
  // pendrako set, OP_HTRX is read under the alias P_HTRX, so the cycle terms that name P_HTRX
  // still resolve. The WHERE line ends in "and", so the cycle group added next completes it.
  CorpusStatement statement{
      "TFormPayslip.AdsQueryHTRX preview period sums " + name,
      {"SELECT PERIOD,EMPCODE,sum(payday) as PAYDAY,SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) AS "
       "GROSS_WAGE,SUM(CPF_WAGE) AS CPF_WAGE,sum(anlv_bal) as MSO                    ",
       ",SUM(TOTAL_CPF) AS TOTAL_CPF,SUM(SDF) AS SDF,SUM(CPFEMPEE) AS CPFEMPEE,SUM(FWL) AS FWL,"
       "SUM(CPFEMPER) AS CPFEMPER                    ",
       pendrako ? "FROM OP_HTRX AS P_HTRX" : "FROM P_HTRX",
       multiple ? "WHERE  PERIOD>=:PERIOD  and" : "WHERE   PERIOD=:PERIOD  and"},
      {{"PERIOD", multiple ? "202401" : kPeriod}}};
  // Both branches leave exactly one parenthesis open, and the ")" appended at the end closes it.
  // For {"E", ""} the group reads "(( P_HTRX."CYCLE" = 'E' )" and then ")". In the other branch
  // cycles.text is put in directly, for example '2' for week 2.
  if (cycles.MidAndEnd()) {
    statement.lines.push_back("( ( P_HTRX.\"CYCLE\" = 'E' ) or");
    statement.lines.push_back("( P_HTRX.\"CYCLE\" = 'M' )");
  } else {
    statement.lines.push_back("(( P_HTRX.\"CYCLE\" = '" + cycles.text + "' )");
  }
  // Each code for which cycles.Ticked is true adds one OR term inside the open group.
  for (char code : std::string("CDBS12345")) {
    if (cycles.Ticked(code)) {
      statement.lines.push_back("or ( P_HTRX.\"CYCLE\" = '" + std::string(1, code) + "' )");
    }
  }
  // C and D are tested again here, so a ticked C or D shows up twice in the OR list. Repeated OR
  // terms select the same rows.
  for (char code : std::string("CD")) {
    if (cycles.Ticked(code)) {
      statement.lines.push_back("or ( P_HTRX.\"CYCLE\" = '" + std::string(1, code) + "' )");
    }
  }
  // Closes the cycle group, then sums each employee's amounts per period.
  Append(statement.lines, {")", "group by PERIOD,EMPCODE", "order by EMPCODE,PERIOD"});
  return statement;
}

// Sums the nett wage per period for employee E0001 alone. The WHERE line ends in "AND ", so the
// ReportCondition fragment for kPeriod supplies the rest of the condition. Only :EMPCODE is bound
// here.
CorpusStatement ChecksumHeaderQuery(const std::string& name, const Cycles& cycles) {
  return {
      "checksum nett wage " + name,
      {"SELECT EMPCODE,PERIOD,SUM(NETT_WAGE) AS NETT_WAGE FROM P_HTRX WHERE  (EMPCODE=:EMPCODE) "
       "AND ",
       ReportCondition(kPeriod, cycles), "group by EMPCODE,PERIOD", "order by EMPCODE,PERIOD "},
      {{"EMPCODE", "E0001"}}};
}

// Unlike the preview header query, this keeps to the exact period and takes its cycle terms from
// the shared RunBuildCondition fragment, appended after the trailing AND.
CorpusStatement GeneratePeriodSums(const std::string& name, const Cycles& cycles) {
  CorpusStatement statement{
      "e-payslip AdsQueryHTRX period sums " + name,
      {"SELECT EMPCODE,PERIOD,sum(PAYDAY) as PAYDAY, SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) "
       "AS "
       "GROSS_WAGE,SUM(CPF_WAGE) AS CPF_WAGE,sum(anlv_bal) as MSO",
       ",sum(TOTAL_CPF) AS TOTAL_CPF,SUM(CPFEMPEE) AS CPFEMPEE,SUM(FWL) AS FWL,SUM(CPFEMPER) AS "
       "CPFEMPER,sum(SDF) AS SDF FROM P_HTRX WHERE PERIOD=:PERIOD AND"},
      {{"PERIOD", kPeriod}}};
  // These lines have to complete the condition left open by "AND" before GROUP BY follows.
  Append(statement.lines, RunBuildCondition(cycles));
  Append(statement.lines, {"group by EMPCODE,PERIOD", "order by EMPCODE"});
  return statement;
}

// The PAYSLIP join gives one row per payslip line, and the GROUP BY collapses those rows to one
// per employee.
CorpusStatement GenerateEmployeeList(bool fenworthix) {
  CorpusStatement statement{
      std::string("e-payslip AdsQueryRPT employee list") + (fenworthix ? ", FENWORTHIX" : ""),
      {"SELECT EMPLOYEE.EMP_NO, EMP_NAME,PAY_GROUP", "FROM EMPLOYEE,PAYSLIP",
       "WHERE EMPLOYEE.EMP_NO=PAYSLIP.EMP_NO AND PAYSLIP.USERID=:USERID"},
      {{"USERID", kUser}}};
  // This is added before GROUP BY, because a WHERE term placed after GROUP BY would not parse.
  if (fenworthix) statement.lines.push_back("and UPPER(EMAIL_AC_NO)='PAYSLIP@FENWORTHIX.COM.SG'");
  Append(statement.lines,
         {"GROUP BY EMPLOYEE.EMP_NO, EMP_NAME,PAY_GROUP", "ORDER BY EMPLOYEE.EMP_NO"});
  return statement;
}

// The clause line concatenates kQueryClause, kAccessClause and the order text with no separators,
// so the order text carries its own surrounding spaces. For example, " order by employee.emp_no "
// gives the test name TDataModuleEmp_Query1_employee_range_order_by_employee_emp_no. The statement
// is given no parameter values.
CorpusStatement DialogEmployeeList(const std::string& order) {
  CorpusStatement statement{
      "TDataModuleEmp.Query1 employee range," + order, BaseEmployeeSelect(kUser), {}};
  statement.lines.push_back(kQueryClause + kAccessClause + order);
  return statement;
}

// The corpus for the Runs suite. Every name must stay distinct after CorpusTestName, because gtest
// rejects duplicate parameter names.
std::vector<CorpusStatement> RunStatements() {
  // Plain braces give name, lines and parameters. Some statements use lower-case keys such as
  // "userid", which the test upper-cases before its check. The stamp-and-delete entry holds two
  // statements separated by ";", and the test prepares each part.
  std::vector<CorpusStatement> statements = {
      DialogEmployeeList(" order by employee.emp_no "),
      DialogEmployeeList(" order by employee.emp_name "),
      PreviewHeaderQuery("end month", {"E", ""}, false, false),
      PreviewHeaderQuery("mid and end month with every box", {"M,E", "CDBS12345"}, false, false),
      PreviewHeaderQuery("week 2, multiple periods", {"2", ""}, true, false),
      PreviewHeaderQuery("end month, PENDRAKO", {"E", "B"}, false, true),
      {"TFormPayslip.AdsQueryHTRXYTD preview year to date",
       {"SELECT EMPCODE,SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) AS GROSS_WAGE,SUM(CPF_WAGE) AS "
        "CPF_WAGE,SUM(TOTAL_CPF) AS TOTAL_CPF,",
        "SUM(SDF) AS SDF,SUM(CPFEMPEE) AS CPFEMPEE,SUM(FWL) AS FWL,SUM(CPFEMPER) AS CPFEMPER",
        "FROM P_HTRX WHERE PERIOD>=:PERIOD1 AND PERIOD<=:PERIOD2", "GROUP BY EMPCODE",
        "ORDER BY EMPCODE"},
       {{"PERIOD1", kYearStart}, {"PERIOD2", kPeriod}}},
      {"TFormPayslip.AdsQueryHTRXYTD preview year to date, PENDRAKO",
       {"SELECT EMPCODE,SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) AS GROSS_WAGE,SUM(CPF_WAGE) AS "
        "CPF_WAGE,SUM(TOTAL_CPF) AS TOTAL_CPF,",
        "SUM(SDF) AS SDF,SUM(CPFEMPEE) AS CPFEMPEE,SUM(FWL) AS FWL,SUM(CPFEMPER) AS CPFEMPER",
        "FROM OP_HTRX AS P_HTRX WHERE P_HTRX.PERIOD>=:PERIOD1 AND P_HTRX.PERIOD<=:PERIOD2",
        "GROUP BY EMPCODE", "ORDER BY EMPCODE"},
       {{"PERIOD1", kYearStart}, {"PERIOD2", kPeriod}}},
      {"TFormPayslip.AdsQuerypayslip pay advice", {"SELECT * FROM TPAYSLIP"}, {}},
      PreviewLineQuery(0, true, kUser),
      PreviewLineQuery(0, false, "MASTER"),
      {"checksum line sums",
       {"SELECT EMP_NO ,PERIOD,SUM(AMT1) AS AMT1,SUM(AMT2) AS AMT2,SUM(AMT7) AS AMT7,sum(AMT8) as "
        "AMT8 FROM PAYSLIP          ",
        "WHERE USERID=:USERID                ", "GROUP BY EMP_NO ,PERIOD             ",
        "ORDER BY EMP_NO,PERIOD"},
       {{"USERID", kUser}}},
      ChecksumHeaderQuery("end month", {"E", ""}),
      ChecksumHeaderQuery("mid and end month with claims bonus special", {"M,E", "CDBS"}),
      ChecksumHeaderQuery("claim 1", {"C", "B"}),
      ChecksumHeaderQuery("week 5", {"5", ""}),

      GeneratePeriodSums("end month", {"E", ""}),
      GeneratePeriodSums("mid and end month with weeks bonus special claims", {"M,E", "12345BSCD"}),
      GeneratePeriodSums("claim 2", {"D", ""}),
      {"e-payslip AdsQueryHTRXYTD year to date",
       {"SELECT EMPCODE,SUM(NETT_WAGE) AS NETT_WAGE,SUM(GROSS_WAGE) AS GROSS_WAGE,SUM(CPF_WAGE) AS "
        "CPF_WAGE ,SUM(SDF) AS SDF",
        ",SUM(TOTAL_CPF) AS TOTAL_CPF,SUM(CPFEMPEE) AS CPFEMPEE,SUM(FWL) AS FWL,SUM(CPFEMPER) AS "
        "CPFEMPER FROM P_HTRX WHERE PERIOD>=:PERIOD1 AND PERIOD <=:PERIOD2",
        "group by EMPCODE", "order by EMPCODE"},
       {{"PERIOD1", kYearStart}, {"PERIOD2", kPeriod}}},
      {"e-payslip AdsQueryEmp one employee's lines",
       {"SELECT PAYSLIP.*,PAY_GROUP,EMPSERV.COST_CENTRE AS COST_CENTRE_CODE,EMPSERV.DEPARTMENT AS "
        "DEPARTMENT_CODE,EMPLOYEE.FCURR_CODE, EMPLOYEE.SURNAME,EMP_ALIAS,",
        "EMPLOYEE.IS_SEMI_MTH,EMPLOYEE.NEW_IC,EMPLOYEE.EMP_NO,BANK_ID,BANK_BRANCH_CODE,BANK_AC_NO,"
        "LEAVE_SCHEME,employee.HIRED_DATE, FUND_LEVY, "
        "BENEFIT_SCHEME,pay_group,INCOME_TAX_AC_NO,EMP_PASS_AC_NO,PASSPORT_NO,",
        "DOB,LOCAL_CURR_CODE,PAY_TYPE,DIVISION_CODE,EMPSERV.occupation as "
        "OCCUPATION_CODE,MESSAGE1,MESSAGE2,EMPLOYEE.EMP_NAME,EMPLOYEE.ADDR1,EMPLOYEE.ADDR2,"
        "EMPLOYEE."
        "ADDR3,EMPLOYEE.POSTAL_CODE,",
        "EMPLOYEE.SUPERVISOR_CODE,EMPSERV.CATEGORY AS CATEGORY_CODE , TERMINATION_DATE,",
        "EMPSERV.COMPANY AS COMPANY_CODE,EMPSERV.SECTION AS SECTION_CODE, EMPLOYEE.BRANCH_CODE,",
        "EMPLOYEE.E_PASS,E_PASS AS E_PASS1,EMAIL_AC_NO", ",PERIOD+PAYSLIP.EMP_NO AS PERIODEMPCODE",
        "FROM EMPLOYEE,EMPSERV,PAYSLIP",
        "WHERE EMPLOYEE.EMP_NO=PAYSLIP.EMP_NO AND PAYSLIP.USERID=:USERID AND "
        "EMPLOYEE.EMP_NO=:EMP_NO",
        "AND EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID", "ORDER BY PRTLINE"},
       {{"USERID", kUser}, {"EMP_NO", "E0001"}}},
      GenerateEmployeeList(false),
      GenerateEmployeeList(true),

      {"pay advice clear, employees",
       {"SELECT DISTINCT EMPLOYEE.EMP_NO FROM EMPLOYEE,EMPSERV,TPAYSLIP",
        "where EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID",
        "AND EMPLOYEE.EMP_NO=TPAYSLIP.EMPCODE AND TPAYSLIP.PERIOD=:PERIOD", kQueryClause,
        kAccessClause, kExtraClause},
       {{"userid", kUser}, {"period", kPeriod}}},
      {"pay advice clear, stamp and delete",
       {"UPDATE TPAYSLIP SET USERID=:USERID", "WHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD",
        "and CYCLE=:CYCLE;", "DELETE FROM TPAYSLIP WHERE EMPCODE=:EMPCODE AND PERIOD=:PERIOD",
        "and CYCLE=:CYCLE;"},
       {{"EMPCODE", "E0001"}, {"PERIOD", kPeriod}, {"USERID", kUser}, {"CYCLE", "E"}}},
      {"pay advice view",
       {"SELECT EMPLOYEE.EMP_NO,EMP_NAME,TPAYSLIP.CYCLE FROM EMPLOYEE,EMPSERV,TPAYSLIP",
        "where EMPLOYEE.EMP_NO=EMPSERV.EMP_NO AND EMPSERV.USERID=:USERID",
        "AND EMPLOYEE.EMP_NO=TPAYSLIP.EMPCODE AND TPAYSLIP.PERIOD=:PERIOD", kQueryClause,
        kAccessClause, kExtraClause, " order by emp_name"},
       {{"userid", kUser}, {"period", kPeriod}}},
      {"export layout rows",
       {"SELECT * FROM EXPORT WHERE SECTION=:SECTION ORDER BY NO"},
       {{"SECTION", "PAYSLIP"}}},
  };
  // Sort choices 1 to 11 for kUser with no filter. Choice 0 was already covered by the two
  // explicit calls above. Each name differs by "sort N".
  for (int sortIndex = 1; sortIndex < 12; ++sortIndex) {
    statements.push_back(PreviewLineQuery(sortIndex, false, kUser));
  }
  return statements;
}

}  // namespace

// Registers every statement as a case of SqlCorpusTest under the prefix Runs, named by
// CorpusTestName.
INSTANTIATE_TEST_SUITE_P(Runs, SqlCorpusTest, ::testing::ValuesIn(RunStatements()), CorpusTestName);

}  // namespace payslip::payroll::corpus
