#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/db/data_set.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace payslip::data {

// The report data module: the data sets of one build of payslip lines and of the
// report over them. The line builder creates one per build and frees it after.
// Creating it opens the setup and detail tables (with the table password where the
// tables are encrypted), links the transaction details to the period sums and the
// bank accounts to the employees, and opens the user's payslip lines; PPARA_RD may
// be missing.
class TDM_Report {
 public:
  // Raises the database's error when a table other than PPARA_RD cannot be opened.
  // REQUIRES: connection open.
  TDM_Report(db::Connection& connection, std::string userId, std::string period);
  ~TDM_Report();
  TDM_Report(const TDM_Report&) = delete;
  TDM_Report& operator=(const TDM_Report&) = delete;

  // Deletes every payslip line of `userId`.
  void DeleteUserLines(const std::string& userId);
  // "NIL" detaches the transaction details from the period sums and the bank
  // accounts from the employees; any other mode ("DATASET") attaches them.
  void SetDetailBinding(std::string_view mode);

  const std::string& UserId() const { return userId_; }
  const std::string& Period() const { return period_; }
  // First four characters of the period: the year key of the company setup.
  const std::string& PayrollYear() const { return payrollYear_; }

  // Period sums per employee, period and cycle: master of the eight detail tables.
  db::Query QueryP_HTRX;
  db::DataSource DataSourceP_HTRX;
  db::Query AdsQueryJobOrder;
  db::Query AdsQuery1;
  db::Table TableDtrxAbsent;
  db::Table TableDTrxAW;
  db::Table TableDTrxLV;
  db::Table TableDTrxNPLDay;
  db::Table TableDtrxNPLHour;
  db::Table TableDTrxOT;
  db::Table TableDtrxRestDay;
  db::Table TableDtrxSF;
  // The user's employees: master of TableEmpBank.
  db::Query QueryEmp;
  db::DataSource DataSourceEmp;
  db::Table TableEmpBank;
  db::Table TableP_Hist1;
  db::Table TableTmpHist1;
  db::Table TableCoSetup1;
  db::Table TableCode;
  db::Table TableALW;
  db::Table TableBank;
  db::Table TableCoShf;
  db::Table TableCoOT;
  // Rest-day kinds; left closed on databases without PPARA_RD.
  db::Table AdsTableRDSETUP;
  db::Table TableHTRX;
  db::Query AdsQueryMVP;
  // P_HIST4: opening it deletes the user's rows.
  db::Table AdsTable1;
  db::Table AdsTableEMPcareer;
  db::Table AdsTableEmpAllw;
  db::Query QueryHeadCount;
  db::Query QryReport;
  db::Query QueryYTDEmp1;
  db::Query QueryYTDEMPL;
  db::Query AdsQueryMedical;
  db::Query AdsTablePDTRXF;
  db::Query QueryP_HTRX1;
  db::Query AdsQueryAW;
  db::Query AdsQueryDEDUCT;
  db::Query AdsQueryClaim;
  db::Query AdsQueryDEL;
  db::Query AdsQueryTableRef;
  db::Query AdsQueryKLBAW;
  // The user's payslip lines of the period, live: the builder appends through it.
  db::Query TablePaySlipDetail;

 private:
  void DefineStatements();
  void DefineTables();
  void GiveTablePasswords();
  void Create();
  // The eight transaction detail tables.
  std::array<db::Table*, 8> DetailTables();

  std::string userId_;
  std::string period_;
  std::string payrollYear_;
  TDM_Report* previous_ = nullptr;
};

// The module's report data module: the one created last and still alive; nullptr when none.
TDM_Report* DM_Report();

}  // namespace payslip::data
