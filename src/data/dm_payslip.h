#pragma once

#include <string>

#include "platform/db/data_set.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

namespace payslip::data {

// The payslip data module: the data sets of the payslip parameter dialog. It
// lives while the dialog is open. Creating it opens its tables (with the table
// password where the tables are encrypted) and positions the company setup on
// the payroll year; MEDISAVE.ADT may be missing.
class TDM_PaySlip {
 public:
  // Raises the database's error when a table other than MEDISAVE.ADT cannot be opened.
  // REQUIRES: connection open.
  TDM_PaySlip(db::Connection& connection, std::string payrollYear);
  ~TDM_PaySlip();
  TDM_PaySlip(const TDM_PaySlip&) = delete;
  TDM_PaySlip& operator=(const TDM_PaySlip&) = delete;

  // Year-to-date sums per employee; the line builder replaces its text and opens it.
  db::Query QueryYTDTrx;
  // Payslip lines with their employees; master of TableEmpBank.
  db::Query QueryPaySlip;
  db::DataSource DataSourcePaySlip;
  db::Table TableEmpBank;
  db::Table TableLvSet;
  db::Table TableEmpLvPrdTx;
  // The company setup row of the payroll year.
  db::Table QueryCosetup;
  db::Table wwTableLVTX;
  db::Table TableHTRX;
  db::Table TableCode;
  db::Table TableMSO;
  db::Table AdsTableBank;
  db::Table AdsTableEmp;
  db::Query AdsQryCareer;

  const std::string& PayrollYear() const { return payrollYear_; }

 private:
  std::string payrollYear_;
  TDM_PaySlip* previous_ = nullptr;
};

// The module's payslip data module: the one created last and still alive; nullptr when none.
TDM_PaySlip* DM_PaySlip();

}  // namespace payslip::data
