// Statements of the data modules, the configuration lookups and the error logger.
#include "payroll/sql_corpus.h"
#include "payroll/sql_corpus_fragments.h"

namespace payslip::payroll::corpus {
namespace {

// Each entry gives a name, the statement lines and the parameter values, and runs on the payroll
// database by default. Parameter names keep the case used in the statement's caller, e.g. "period"
// for :PERIOD and "Parameter" for :PARAMETER. kPeriod, kYearStart and kUser stand for the dialog's
// choices. Quoted names such as "P_HTRX.ADT" and aliases like Employee are kept as written, so
// translation must accept them.
std::vector<CorpusStatement> DataModuleStatements() {
  return {
      {"TDM_PaySlip.AdsQryCareer",
       {"SELECT NEW_SALARY FROM EMP_PROS WHERE EMP_CODE=:EMPCODE AND", "PAY_EFFECTIVE_DATE<=:DATE",
        "ORDER BY PAY_EFFECTIVE_DATE DESC"},
       {{"EMPCODE", "E0001"}, {"DATE", "2024-06-30"}}},
      {"TDM_Report.AdsTablePDTRXF",
       {"SELECT * FROM p_dtrxF", "WHERE PERIOD=:PERIOD  OR PERIOD=:PERIOD2"},
       {{"period", kPeriod}, {"period2", "999999"}}},
      {"TDM_Report.AdsQueryDEL", {"DELETE FROM PAYSLIP WHERE USERID=:USERID"}, {{"userid", kUser}}},
      {"TDM_Report.TablePaySlipDetail",
       {"SELECT * FROM PAYSLIP WHERE USERID=:USERID AND PERIOD=:PERIOD"},
       {{"USERID", kUser}, {"PERIOD", kPeriod}}},
      {"TDM_Report.AdsQueryMedical",
       {"SELECT EMPCODE,PERIOD_TO_TRANSFER,CYCLE,ALLW_DED_CODE  ", "FROM MEDICAL"},
       {}},
      {"TDM_Report.AdsQueryTableRef",
       {"SELECT EMP_NO,VALUE  AS PAYDAY FROM TABLE_REF2", "WHERE PERIOD=:PERIOD",
        "ORDER BY EMP_NO"},
       {{"PERIOD", kPeriod}}},
      {"TDM_Report.QueryYTDEmp1",
       {"SELECT PERIOD,CYCLE,EMPCODE,CPFOWWAGE,CPFAWWAGE,EmployeeCPF,EmployerCPF,OTWAGE,NPLWAGE,",
        "NPLDAY,ABSENTDAY,WORKDAY FROM YTDEMPL.ADT", "ORDER BY PERIOD,CYCLE,EMPCODE"},
       {}},
      // Design statements of the data modules; the builds replace most before use.
      {"TDM_Report.QueryP_HTRX design",
       {"SELECT P_HTRX.EMPCODE,P_HTRX.PERIOD,P_HTRX.CYCLE,SUM(P_HTRX.BASIC) AS BASIC,",
        "SUM(P_HTRX.TOTAL_NPL) AS TOTAL_NPL,SUM(P_HTRX.CPFEMPEE) AS CPFEMPEE,",
        "SUM(P_HTRX.CPFEMPER) AS CPFEMPER,SUM(P_HTRX.FWL) AS FWL,SUM(P_HTRX.SDF) AS SDF,",
        "SUM(P_HTRX.GROSS_WAGE) AS GROSS_WAGE,SUM(P_HTRX.CPF_WAGE) AS CPF_WAGE,",
        "SUM(P_HTRX.NETT_WAGE) AS NETT_WAGE,SUM(P_HTRX.OTAMT) AS OTAMT,",
        "SUM(P_HTRX.SHIFTAMT) AS SHIFTAMT,SUM(P_HTRX.RESTAMT) AS RESTAMT,",
        "SUM(P_HTRX.TOTAL_ALLOWANCE) AS TOTAL_ALLOWANCE,SUM(P_HTRX.TOTAL_DEDUCTION) AS "
        "TOTAL_DEDUCTION,",
        "SUM(P_HTRX.SICKLV_CUR) AS SICKLV_CUR,SUM(P_HTRX.ANLV_CUR) AS ANLV_CUR,",
        "SUM(P_HTRX.TOTAL_CPF) AS TOTAL_CPF",
        "FROM \"P_HTRX.ADT\" P_HTRX,\"EMPLOYEE.ADT\" Employee,\"EMPSERV.ADT\" Empserv",
        "WHERE P_HTRX.PERIOD BETWEEN :PERIOD1 AND :PERIOD2",
        "AND P_HTRX.EMPCODE = Employee.EMP_NO AND Employee.EMP_NO = Empserv.EMP_NO",
        "GROUP BY P_HTRX.EMPCODE,P_HTRX.PERIOD,P_HTRX.CYCLE",
        "ORDER BY P_HTRX.EMPCODE,P_HTRX.PERIOD,P_HTRX.CYCLE"},
       {{"PERIOD1", kPeriod}, {"PERIOD2", kPeriod}}},
      {"TDM_Report.QueryEmp design",
       {"SELECT Employee.EMP_NO,Employee.EMP_NAME,Empserv.USERID",
        "FROM \"EMPLOYEE.ADT\" Employee,\"EMPSERV.ADT\" Empserv",
        "WHERE Employee.EMP_NO = Empserv.EMP_NO AND Empserv.USERID = :USERID",
        "ORDER BY Employee.EMP_NO"},
       {{"USERID", kUser}}},
      {"TDM_Report.QueryHeadCount design",
       {"SELECT P_HTRX.PERIOD,P_HTRX.EMPCODE FROM P_HTRX,EMPSERV",
        "WHERE P_HTRX.EMPCODE = EMPSERV.EMP_NO AND P_HTRX.PERIOD BETWEEN :PERIOD1 AND :PERIOD2",
        "AND (P_HTRX.BASIC <> 0 OR P_HTRX.GROSS_WAGE <> 0 OR P_HTRX.TOTAL_CPF <> 0",
        "OR P_HTRX.TOTAL_ALLOWANCE <> 0 OR P_HTRX.TOTAL_DEDUCTION <> 0)",
        "GROUP BY P_HTRX.PERIOD,P_HTRX.EMPCODE", "ORDER BY P_HTRX.EMPCODE,P_HTRX.PERIOD"},
       {{"PERIOD1", kYearStart}, {"PERIOD2", kPeriod}}},
      {"TDM_Report.QryReport design",
       {"SELECT EMPLOYEE.DEPARTMENT_CODE,EMPSERV.EMP_STATUS,COUNT(*) AS HEADCOUNT",
        "FROM EMPLOYEE,EMPSERV WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO",
        "AND EMPSERV.USERID = :USERID AND EMPSERV.EMP_STATUS = :EMPSTATUS",
        "AND EMPLOYEE.DEPARTMENT_CODE BETWEEN :DEPT1 AND :DEPT2",
        "GROUP BY EMPLOYEE.DEPARTMENT_CODE,EMPSERV.EMP_STATUS"},
       {{"USERID", kUser}, {"EMPSTATUS", "A"}, {"DEPT1", "D01"}, {"DEPT2", "D99"}}},
      {"TDM_Report.QueryYTDEMPL design",
       {"SELECT EMPCODE,PERIOD,CYCLE,SUM(CPFOWWAGE) AS CPFOWWAGE,SUM(CPFAWWAGE) AS CPFAWWAGE,",
        "SUM(ACTUAL_AW_PAID) AS ACTUAL_AW_PAID FROM \"YTDEMPL.ADT\" YTDEMPL",
        "WHERE PERIOD BETWEEN :PERIOD1 AND :PERIOD2 AND EMPCODE BETWEEN :EMPNO1 AND :EMPNO2",
        "GROUP BY EMPCODE,PERIOD,CYCLE"},
       {{"PERIOD1", kYearStart}, {"PERIOD2", kPeriod}, {"EMPNO1", "E0001"}, {"EMPNO2", "E9999"}}},
      {"TDM_Report.AdsQueryAW design",
       {"SELECT EMPCODE,ALLW_DED_CODE,SUM(AMOUNT) AS AMOUNT FROM P_DTRXAW",
        "WHERE PERIOD >= :PERIOD1 AND PERIOD <= :PERIOD2 AND EMPCODE = :EMPCODE",
        "GROUP BY EMPCODE,ALLW_DED_CODE", "ORDER BY EMPCODE,ALLW_DED_CODE"},
       {{"PERIOD1", kYearStart}, {"PERIOD2", kPeriod}, {"EMPCODE", "E0001"}}},
      {"TDM_Report.AdsQueryKLBAW design",
       {"SELECT ALLW_DED_CODE,SCHEME,SCHOOL,START_DATE,END_DATE,SUM(DAY_COUNT) AS DAY_COUNT,",
        "SUM(HOUR_COUNT) AS HOUR_COUNT,SUM(WORK_DAY) AS WORK_DAY,SUM(AMOUNT) AS AMOUNT",
        "FROM P_DTRXAW WHERE EMPCODE = :EMPCODE AND PERIOD = :PERIOD AND CYCLE = :CYCLE",
        "GROUP BY ALLW_DED_CODE,SCHEME,SCHOOL,START_DATE,END_DATE"},
       {{"EMPCODE", "E0001"}, {"PERIOD", kPeriod}, {"CYCLE", "E"}}},

      {"custom parameter lookup adsqrySetting",
       {"select PARAMETER_VALUE from  CUSTOM", "where MODULE=:MODULE AND parameter=:PARAMETER"},
       {{"module", "PAYSLIP"}, {"Parameter", "HIDE_CPFWAGE"}}},
      {"PDF folder lookup", {"SELECT PARAMETER_VALUE FROM CUSTOM WHERE PROGRAM='PDFPATH'"}, {}},

      {"error logger Open", {"SELECT * from ERRORLOG WHERE USERID=:USERID"}, {{"userid", kUser}}},
      {"error logger Clear", {"delete from ERRORLOG WHERE USERID=:USERID"}, {{"userid", kUser}}},

      {"other employee banks TOTH_EMP_BANK",
       {"SELECT * FROM OTH_EMP_BNK where EMP_CODE=:EMP_NO"},
       {{"EMP_NO", "E0001"}}},
  };
}

}  // namespace

// CorpusTestName turns each name into a test name by replacing every character other than a letter
// or digit, so "TDM_Report.QueryP_HTRX design" becomes "TDM_Report_QueryP_HTRX_design".
INSTANTIATE_TEST_SUITE_P(DataModules, SqlCorpusTest, ::testing::ValuesIn(DataModuleStatements()),
                         CorpusTestName);

}  // namespace payslip::payroll::corpus
