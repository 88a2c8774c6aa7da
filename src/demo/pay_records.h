#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "demo/calendar.h"
#include "demo/monthly_pay.h"
#include "demo/row_writer.h"
#include "demo/workforce.h"

namespace payslip::db {
class Connection;
}

namespace payslip::demo {

// Writes pay runs: the header (P_HTRX), its detail rows (allowances and
// deductions, leave pay, overtime, shifts, rest days, unpaid leave, lateness,
// absence) and the CPF wage bases of the run (YTDEMPL).
class PayRecordWriter {
 public:
  explicit PayRecordWriter(db::Connection& connection);

  void Write(const DemoEmployee& employee, const Period& period, const PayRun& run);

  std::int64_t Headers() const { return header_.Rows(); }
  // Rows of the detail tables, by table.
  std::map<std::string, std::int64_t> DetailRows() const;
  std::int64_t WageBaseRows() const { return wageBase_.Rows(); }

 private:
  RowWriter header_;
  RowWriter items_, leavePay_, overtime_, shifts_, restDays_;
  RowWriter unpaidDays_, unpaidHours_, absences_;
  RowWriter wageBase_;
  std::int64_t nextItemNo_ = 1;
  std::int64_t nextLeaveId_ = 1;
};

}  // namespace payslip::demo
