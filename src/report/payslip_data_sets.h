#pragma once

#include "platform/db/query.h"
#include "platform/db/table.h"

namespace payslip::db {
class Connection;
}

namespace payslip::slip {

// The data sets the payslip report form owns, all on the module's connection and
// named as the form names them. Construction sets table names, statements and
// index orders and opens nothing; FormCreate and the runs open what they use.
class PayslipDataSets {
 public:
  explicit PayslipDataSets(db::Connection& connection);
  PayslipDataSets(const PayslipDataSets&) = delete;
  PayslipDataSets& operator=(const PayslipDataSets&) = delete;
  virtual ~PayslipDataSets();

  // The report's rows: payslip lines joined with the employee (built by the runs).
  db::Query AdsQueryEmp;
  db::DataSource DataSource1{&AdsQueryEmp};
  // Current-period and year-to-date sums of the payroll headers (built by the runs).
  db::Query AdsQueryHTRX;
  db::Query AdsQueryHTRXYTD;
  // Used by the preview run: checksum sums, PAYSLIP, TPAYSLIP.
  db::Query AdsQueryRPT;
  db::Table AdsTablePayslip;
  db::Query AdsQuerypayslip;
  // Code descriptions ("CODE", CATEGORY, "DESC", VAR_BUDGET in CATEGORY;CODE order).
  db::Query AdsQueryCode;
  db::Table AdsTableCode;
  db::Query AdsQueryLEVY;
  db::Query AdsQueryAW;
  db::Query adsqryAW;
  // P_HTRX in EMPCODE;PERIOD;CYCLE order (mid-month advance).
  db::Table adstb1lP_HTRX;
  db::Query AdsQueryPHTRX;
  db::Table TableLvset;
  db::Table TableLVTX;
  // The bank split work table EMP_BKDS.
  db::Table tmpEmpBankDistribution;
  db::Table AdsTableMISC;
  db::Query AdsQueryEmpMisc;
  // Cheque numbers of the period (built by FormCreate).
  db::Query tmpQueryEmpTrxCHEQ;
  // Approved medical claims of a claim code between two dates.
  db::Query AdsQueryClaim;
  // ClientProfile2 ULMSTEDER: amounts of the medical pay code between two periods
  // (a query of its own, so it never takes the claim statement's place).
  db::Query AdsQueryClaimPayCode;
  db::Table wwTableGrpTrx;
  db::Table AdsTableMedScheme;
  db::Table wwTableMedTable;
  db::Query AdsQueryAdjuClaim;
  db::Table AdsTableEntitlement;
  db::Query AdsQueryQHTRX;
  db::Query AdsQueryOallw;
  db::Query AdsQueryTMPTABLE;
  db::Table AdsTableHTRX;
  db::Table AdsTableHTRXYTD;
  db::Query adsqryLV;
  db::Query adsqryEMP;
  db::Query wwQueryHTRXAW;
  db::Query AdsQrySupport;
  // Custom parameter lookup and the CUSTOM scan of the layout parameters.
  db::Query AdsQuerySetting;
  db::Query AdsQueryCustom;
  // The probe of the line table's optional amount columns.
  db::Query AdsQueryPayslipColumns;
};

}  // namespace payslip::slip
