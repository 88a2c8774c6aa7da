/*
 * Builds every data set of the payslip report on one connection, each under the name the form
 * gives it. The data sets this report configures up front get a table name, an SQL statement added
 * line by line, or an index order. Those that are left bare here, such as AdsQueryEmp and
 * AdsQueryHTRX, get only their name. No data set is opened here, so a statement's parameters need
 * only be set before it is opened.
 */
#include "report/payslip_data_sets.h"

namespace payslip::slip {

// Members are initialised in their header declaration order, whatever the order of this list.
// DataSource1's own initialiser only takes AdsQueryEmp's address, so the order between them does
// not matter.
PayslipDataSets::PayslipDataSets(db::Connection& connection)
    : AdsQueryEmp(connection, "AdsQueryEmp"),
      AdsQueryHTRX(connection, "AdsQueryHTRX"),
      AdsQueryHTRXYTD(connection, "AdsQueryHTRXYTD"),
      AdsQueryRPT(connection, "AdsQueryRPT"),
      AdsTablePayslip(connection, "AdsTablePayslip"),
      AdsQuerypayslip(connection, "AdsQuerypayslip"),
      AdsQueryCode(connection, "AdsQueryCode"),
      AdsTableCode(connection, "AdsTableCode"),
      AdsQueryLEVY(connection, "AdsQueryLEVY"),
      AdsQueryAW(connection, "AdsQueryAW"),
      adsqryAW(connection, "adsqryAW"),
      adstb1lP_HTRX(connection, "adstb1lP_HTRX"),
      AdsQueryPHTRX(connection, "AdsQueryPHTRX"),
      TableLvset(connection, "TableLvset"),
      TableLVTX(connection, "TableLVTX"),
      tmpEmpBankDistribution(connection, "tmpEmpBankDistribution"),
      AdsTableMISC(connection, "AdsTableMISC"),
      AdsQueryEmpMisc(connection, "AdsQueryEmpMisc"),
      tmpQueryEmpTrxCHEQ(connection, "tmpQueryEmpTrxCHEQ"),
      AdsQueryClaim(connection, "AdsQueryClaim"),
      AdsQueryClaimPayCode(connection, "AdsQueryClaimPayCode"),
      wwTableGrpTrx(connection, "wwTableGrpTrx"),
      AdsTableMedScheme(connection, "AdsTableMedScheme"),
      wwTableMedTable(connection, "wwTableMedTable"),
      AdsQueryAdjuClaim(connection, "AdsQueryAdjuClaim"),
      AdsTableEntitlement(connection, "AdsTableEntitlement"),
      AdsQueryQHTRX(connection, "AdsQueryQHTRX"),
      AdsQueryOallw(connection, "AdsQueryOallw"),
      AdsQueryTMPTABLE(connection, "AdsQueryTMPTABLE"),
      AdsTableHTRX(connection, "AdsTableHTRX"),
      AdsTableHTRXYTD(connection, "AdsTableHTRXYTD"),
      adsqryLV(connection, "adsqryLV"),
      adsqryEMP(connection, "adsqryEMP"),
      wwQueryHTRXAW(connection, "wwQueryHTRXAW"),
      AdsQrySupport(connection, "AdsQrySupport"),
      AdsQuerySetting(connection, "AdsQuerySetting"),
      AdsQueryCustom(connection, "AdsQueryCustom"),
      AdsQueryPayslipColumns(connection, "AdsQueryPayslipColumns") {
  AdsTablePayslip.tableName = "PAYSLIP";
  AdsQuerypayslip.sql.Add("SELECT * FROM TPAYSLIP");
  // DESC is an SQL keyword, so it has to be quoted to be read as a column name.
  AdsQueryCode.sql.Add("SELECT \"CODE\",CATEGORY,\"DESC\", VAR_BUDGET  FROM CODE");
  // With the CATEGORY;CODE order, a description is found by category first and then by code, in
  // both the query and the table.
  AdsQueryCode.SetIndexFieldNames("CATEGORY;CODE");
  AdsTableCode.tableName = "CODE";
  AdsTableCode.SetIndexFieldNames("CATEGORY;CODE");
  AdsQueryLEVY.sql.Add("SELECT *  FROM FW_LEVY ");
  AdsQueryLEVY.SetIndexFieldNames("YEAR;CLASS;CATEGORY;PERIOD_PART");
  // The statement gives one summed row per period for one employee, with PERIOD1 and PERIOD2 both
  // included. A row counts if its code matches either CODE or CODE2. All five parameters must be
  // bound before the query is opened. Passing the same code twice sums that single code.
  AdsQueryAW.sql.Add("SELECT PERIOD,EMPCODE,SUM(AMOUNT) AS AMOUNT");
  AdsQueryAW.sql.Add("FROM P_DTRXAW");
  AdsQueryAW.sql.Add("WHERE PERIOD>=:PERIOD1 AND PERIOD<=:PERIOD2");
  AdsQueryAW.sql.Add("AND EMPCODE=:EMPCODE AND (ALLW_DED_CODE=:CODE  OR ALLW_DED_CODE=:CODE2)");
  AdsQueryAW.sql.Add("GROUP BY PERIOD,EMPCODE");
  AdsQueryAW.sql.Add("ORDER BY PERIOD,EMPCODE");
  // The statement filters on one EMPCODE and groups by it, so it returns at most one row: that
  // employee's total over every period and code.
  adsqryAW.sql.Add("SELECT EMPCODE,SUM(AMOUNT) FROM P_DTRXAW");
  adsqryAW.sql.Add("WHERE EMPCODE=:EMPCODE ");
  adsqryAW.sql.Add("GROUP BY EMPCODE");
  adstb1lP_HTRX.tableName = "P_HTRX";
  adstb1lP_HTRX.SetIndexFieldNames("EMPCODE;PERIOD;CYCLE");
  // Sums PAYDAY over all cycles of one employee and period. In standard SQL, a SUM over no
  // matching rows gives NULL, not 0.
  AdsQueryPHTRX.sql.Add("select sum(payday) as payday from p_htrx where empcode=:empcode");
  AdsQueryPHTRX.sql.Add("and period=:period");
  TableLvset.tableName = "LEAVESET.ADT";
  TableLvset.SetIndexFieldNames("PERIOD");
  TableLVTX.tableName = "EMP_LVTX.ADT";
  TableLVTX.SetIndexFieldNames("FIN_PERIOD;EMPCODE;LEAVE_CODE;YEAR;MONTH");
  tmpEmpBankDistribution.tableName = "EMP_BKDS.ADT";
  tmpEmpBankDistribution.SetIndexFieldNames("EMPCODE;BANK_ID;BANK_BRANCH;BANK_AC_NO");
  AdsTableMISC.tableName = "EMPMISC";
  AdsTableMISC.SetIndexFieldNames("EMP_NO");
  AdsQueryEmpMisc.sql.Add("SELECT * FROM EMPMISC");
  AdsQueryEmpMisc.SetIndexFieldNames("EMP_NO");
  wwTableGrpTrx.tableName = "PGRP_TRX.ADT";
  wwTableGrpTrx.SetIndexFieldNames("PAY_GROUP;PERIOD");
  // MEDSCHEME, MEDTBL.ADT, EMPCLAIM and MEDENT.adt are given no index order here.
  AdsTableMedScheme.tableName = "MEDSCHEME";
  wwTableMedTable.tableName = "MEDTBL.ADT";
  AdsQueryAdjuClaim.sql.Add("SELECT * FROM EMPCLAIM");
  AdsTableEntitlement.tableName = "MEDENT.adt";
  AdsTableHTRX.tableName = "OP_HTRX";
  AdsTableHTRXYTD.tableName = "OYTDEMPL";
  // Both MODULE and PARAMETER must be bound. The query returns only PARAMETER_VALUE.
  AdsQuerySetting.sql.Add("select PARAMETER_VALUE from  CUSTOM");
  AdsQuerySetting.sql.Add("where MODULE=:MODULE AND parameter=:PARAMETER");
  AdsQueryCustom.sql.Add("SELECT * FROM CUSTOM ");
  AdsQueryPayslipColumns.sql.Add("SELECT * FROM PAYSLIP  ");
}

// Members are destroyed in reverse declaration order, so DataSource1 goes before the AdsQueryEmp
// it points to.
PayslipDataSets::~PayslipDataSets() = default;

}  // namespace payslip::slip
