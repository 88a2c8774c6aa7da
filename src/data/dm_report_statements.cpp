// The statements of the report data module as they stand before the line builder
// and the report replace or bind them.
#include "data/dm_report.h"

namespace payslip::data {
namespace {

// Clears the statement first, so calling it again on the same query leaves only the new lines, in
// the order given.
void SetLines(db::Query& query, std::initializer_list<const char*> lines) {
  query.sql.Clear();
  for (const char* line : lines) query.sql.Add(line);
}

// QueryP_HTRX, AdsQueryJobOrder and AdsQuery1 get this text. It sums the P_HTRX amounts per
// employee, period and cycle for periods from :PERIOD1 to :PERIOD2. Both joins are inner, so only
// employees with rows in EMPLOYEE and EMPSERV appear. The order matches the grouping, so each
// employee's rows come together.
void SetPeriodSums(db::Query& query) {
  SetLines(query,
           {"SELECT P_HTRX.EMPCODE,P_HTRX.PERIOD,P_HTRX.CYCLE,SUM(P_HTRX.BASIC) AS BASIC,",
            "SUM(P_HTRX.TOTAL_NPL) AS TOTAL_NPL,SUM(P_HTRX.CPFEMPEE) AS CPFEMPEE,",
            "SUM(P_HTRX.CPFEMPER) AS CPFEMPER,SUM(P_HTRX.FWL) AS FWL,SUM(P_HTRX.SDF) AS SDF,",
            "SUM(P_HTRX.GROSS_WAGE) AS GROSS_WAGE,SUM(P_HTRX.CPF_WAGE) AS CPF_WAGE,",
            "SUM(P_HTRX.NETT_WAGE) AS NETT_WAGE,SUM(P_HTRX.OTAMT) AS OTAMT,",
            "SUM(P_HTRX.SHIFTAMT) AS SHIFTAMT,SUM(P_HTRX.RESTAMT) AS RESTAMT,",
            "SUM(P_HTRX.TOTAL_ALLOWANCE) AS TOTAL_ALLOWANCE,",
            "SUM(P_HTRX.TOTAL_DEDUCTION) AS TOTAL_DEDUCTION,",
            "SUM(P_HTRX.SICKLV_CUR) AS SICKLV_CUR,SUM(P_HTRX.ANLV_CUR) AS ANLV_CUR,",
            "SUM(P_HTRX.TOTAL_CPF) AS TOTAL_CPF",
            "FROM \"P_HTRX.ADT\" P_HTRX,\"EMPLOYEE.ADT\" Employee,\"EMPSERV.ADT\" Empserv",
            "WHERE P_HTRX.PERIOD BETWEEN :PERIOD1 AND :PERIOD2",
            "AND P_HTRX.EMPCODE = Employee.EMP_NO AND Employee.EMP_NO = Empserv.EMP_NO",
            "GROUP BY P_HTRX.EMPCODE,P_HTRX.PERIOD,P_HTRX.CYCLE",
            "ORDER BY P_HTRX.EMPCODE,P_HTRX.PERIOD,P_HTRX.CYCLE"});
}

// Sums P_DTRXAW amounts for one employee over a period range. With `grouped`, the result has one
// row per allowance or deduction code, in code order. Without it, the text ends at the WHERE
// clause.
void SetAllowanceSums(db::Query& query, bool grouped) {
  SetLines(query, {"SELECT EMPCODE,ALLW_DED_CODE,SUM(AMOUNT) AS AMOUNT FROM P_DTRXAW",
                   "WHERE PERIOD >= :PERIOD1 AND PERIOD <= :PERIOD2 AND EMPCODE = :EMPCODE"});
  if (grouped) {
    query.sql.Add("GROUP BY EMPCODE,ALLW_DED_CODE");
    query.sql.Add("ORDER BY EMPCODE,ALLW_DED_CODE");
  }
}

}  // namespace

// Sets each statement's text and local sort fields. Parameters are left for whoever opens the
// statement, except those that a beforeOpen handler below fills in.
void TDM_Report::DefineStatements() {
  SetPeriodSums(QueryP_HTRX);
  SetPeriodSums(AdsQueryJobOrder);
  SetPeriodSums(AdsQuery1);

  // The user's employees in employee number order, which is the order TableEmpBank follows as the
  // detail.
  SetLines(QueryEmp, {"SELECT Employee.EMP_NO,Employee.EMP_NAME,Empserv.USERID",
                      "FROM \"EMPLOYEE.ADT\" Employee,\"EMPSERV.ADT\" Empserv",
                      "WHERE Employee.EMP_NO = Empserv.EMP_NO AND Empserv.USERID = :USERID",
                      "ORDER BY Employee.EMP_NO"});

  // Sorting locally on PERIOD;CYCLE;EMPCODE lets a row be found by period, cycle and employee,
  // although the statement itself reads the whole table.
  AdsQueryMVP.SetIndexFieldNames("PERIOD;CYCLE;EMPCODE");
  SetLines(AdsQueryMVP, {"SELECT * FROM MVPTRX.adt"});

  // Gives one row per period and employee with any of five nonzero amounts. The GROUP BY merges
  // cycles: an employee paid in two cycles of a period gives one row.
  SetLines(QueryHeadCount,
           {"SELECT P_HTRX.PERIOD,P_HTRX.EMPCODE FROM P_HTRX,EMPSERV",
            "WHERE P_HTRX.EMPCODE = EMPSERV.EMP_NO AND P_HTRX.PERIOD BETWEEN :PERIOD1 AND :PERIOD2",
            "AND (P_HTRX.BASIC <> 0 OR P_HTRX.GROSS_WAGE <> 0 OR P_HTRX.TOTAL_CPF <> 0",
            "OR P_HTRX.TOTAL_ALLOWANCE <> 0 OR P_HTRX.TOTAL_DEDUCTION <> 0)",
            "GROUP BY P_HTRX.PERIOD,P_HTRX.EMPCODE", "ORDER BY P_HTRX.EMPCODE,P_HTRX.PERIOD"});

  // Counts one user's employees of one status per department, within a department code range.
  SetLines(QryReport, {"SELECT EMPLOYEE.DEPARTMENT_CODE,EMPSERV.EMP_STATUS,COUNT(*) AS HEADCOUNT",
                       "FROM EMPLOYEE,EMPSERV WHERE EMPLOYEE.EMP_NO = EMPSERV.EMP_NO",
                       "AND EMPSERV.USERID = :USERID AND EMPSERV.EMP_STATUS = :EMPSTATUS",
                       "AND EMPLOYEE.DEPARTMENT_CODE BETWEEN :DEPT1 AND :DEPT2",
                       "GROUP BY EMPLOYEE.DEPARTMENT_CODE,EMPSERV.EMP_STATUS"});

  // Another component may leave a changed text behind; each opening reads these columns.
  QueryYTDEmp1.beforeOpen = [](db::DataSet& dataSet) {
    // The handler runs at every opening and replaces whatever text the query then holds. The
    // adjacent literals ending "OTWAGE," and "NPLWAGE," form one line.
    SetLines(static_cast<db::Query&>(dataSet),
             {"SELECT PERIOD,CYCLE,EMPCODE,CPFOWWAGE,CPFAWWAGE,EmployeeCPF,EmployerCPF,OTWAGE,"
              "NPLWAGE,",
              "NPLDAY,ABSENTDAY,WORKDAY FROM YTDEMPL.ADT", "ORDER BY PERIOD,CYCLE,EMPCODE"});
  };

  // Year-to-date wage sums per employee, period and cycle, limited by both a period range and an
  // employee range.
  SetLines(QueryYTDEMPL,
           {"SELECT EMPCODE,PERIOD,CYCLE,SUM(CPFOWWAGE) AS CPFOWWAGE,SUM(CPFAWWAGE) AS CPFAWWAGE,",
            "SUM(ACTUAL_AW_PAID) AS ACTUAL_AW_PAID FROM \"YTDEMPL.ADT\" YTDEMPL",
            "WHERE PERIOD BETWEEN :PERIOD1 AND :PERIOD2 AND EMPCODE BETWEEN :EMPNO1 AND :EMPNO2",
            "GROUP BY EMPCODE,PERIOD,CYCLE"});

  // The four-field local sort lets medical rows be found by employee, transfer period, cycle and
  // code.
  SetLines(AdsQueryMedical,
           {"SELECT EMPCODE,PERIOD_TO_TRANSFER,CYCLE,ALLW_DED_CODE  ", "FROM MEDICAL"});
  AdsQueryMedical.SetIndexFieldNames("EMPCODE;PERIOD_TO_TRANSFER;CYCLE;ALLW_DED_CODE");

  // Reads the rows of two periods at once: the module's own period and the period value set in
  // beforeOpen.
  SetLines(AdsTablePDTRXF, {"SELECT * FROM p_dtrxF", "WHERE PERIOD=:PERIOD  OR PERIOD=:PERIOD2"});
  AdsTablePDTRXF.SetIndexFieldNames("EMP_NO;PERIOD;ALLOWANCE");
  // Rows of period "999999" hold for every period.
  AdsTablePDTRXF.beforeOpen = [this](db::DataSet&) {
    // Both values are set at each opening, so the query follows the module's period at that
    // moment.
    AdsTablePDTRXF.ParamByName("period").SetText(period_);
    AdsTablePDTRXF.ParamByName("period2").SetText("999999");
  };

  SetAllowanceSums(QueryP_HTRX1, false);
  SetAllowanceSums(AdsQueryAW, true);
  SetAllowanceSums(AdsQueryDEDUCT, true);

  // Returns one employee's claims for one medical code in a transfer period, in either of two
  // cycles, and only those already transferred to payroll.
  SetLines(AdsQueryClaim, {"SELECT EMPCODE,REMARK,MEDICAL_CODE,EMPLOYER_AMOUNT", " FROM MEDICAL",
                           "WHERE EMPCODE=:EMPCODE AND  PERIOD_TO_TRANSFER=:PERIOD AND",
                           "(CYCLE=:CYCLE1 OR CYCLE=:CYCLE2)  AND MEDICAL_CODE=:MEDICAL_CODE",
                           "and TRANSFER_TO_PAYROLL=True"});

  // Matches on USERID alone, so it removes that user's payslip rows for every period.
  SetLines(AdsQueryDEL, {"DELETE FROM PAYSLIP WHERE USERID=:USERID"});

  // The pay day value per employee for one period, in employee order.
  SetLines(AdsQueryTableRef, {"SELECT EMP_NO,VALUE  AS PAYDAY FROM TABLE_REF2",
                              "WHERE PERIOD=:PERIOD", "ORDER BY EMP_NO"});

  // Allowance details of one employee, period and cycle, summed per code, scheme, school and date
  // span.
  SetLines(AdsQueryKLBAW,
           {"SELECT ALLW_DED_CODE,SCHEME,SCHOOL,START_DATE,END_DATE,SUM(DAY_COUNT) AS DAY_COUNT,",
            "SUM(HOUR_COUNT) AS HOUR_COUNT,SUM(WORK_DAY) AS WORK_DAY,SUM(AMOUNT) AS AMOUNT",
            "FROM P_DTRXAW WHERE EMPCODE = :EMPCODE AND PERIOD = :PERIOD AND CYCLE = :CYCLE",
            "GROUP BY ALLW_DED_CODE,SCHEME,SCHOOL,START_DATE,END_DATE"});

  // Holds the user's lines of one period. The local sort keeps them by cycle, employee and line ID
  // within that period.
  SetLines(TablePaySlipDetail, {"SELECT * FROM PAYSLIP WHERE USERID=:USERID AND PERIOD=:PERIOD"});
  TablePaySlipDetail.SetIndexFieldNames("USERID;PERIOD;CYCLE;EMP_NO;ID");
}

}  // namespace payslip::data
