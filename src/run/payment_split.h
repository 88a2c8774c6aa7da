#pragma once

#include <functional>
#include <string>
#include <vector>

#include "payroll/pay_cycles.h"
#include "platform/types/money.h"

namespace payslip::db {
class Connection;
}
namespace payslip::slip {
class TFormPayslip;
}

namespace payslip::run {

class TRptParamPaySlip;

// What the bank, cheque and cash split of a print reads from the dialog and the call.
struct PaymentSplitOptions {
  std::string userId;
  // The main window's period.
  std::string period;
  // The pay period choice and the ticked cycle boxes, as the line build took them.
  payroll::CycleChoice cycles;
  // ClientProfile1: "BANKPAYMENT" takes fixed amounts from one allowance code.
  std::string clientProfile1;
  // "Print Bank Detail?" and "Print Multiple Period Payslip?".
  bool printBankDetail = false;
  bool multiplePeriods = false;
};

// The bank, cheque and cash split behind the payslip's bank lines: each employee's
// bank amount of the period divided over their accounts, plus the cheque amount
// (with the cheque numbers) and the cash amount, written to EMP_BKDS.
//
// EMP_BKDS has no user column: a split replaces only the rows of the employees in
// the user's payslip lines, in one transaction, so two users printing at once keep
// each other's split.
class PaymentSplit {
 public:
  // REQUIRES: connection open; it outlives the split.
  PaymentSplit(db::Connection& connection, PaymentSplitOptions options);

  // BANKPAYMENT: the employee's total of the allowance code (sign as stored); zero
  // when unset or the employee has none.
  std::function<Money(const std::string& empCode)> allowanceSum;

  // BuildPaymentSplit: runs only with "Print Bank Detail?" and without multiple
  // periods. Shows the progress window; a confirmed stop keeps the employees done.
  // Warnings (fixed amounts above the bank amount, a row that cannot be written, no
  // employee) are shown as messages and the split goes on. An error that ends it
  // leaves EMP_BKDS as it was.
  void Build();

  // The employees of the user's lines with their sums of the selected cycles
  // (QueryEmpTrxMain); NETT_WAGE carries the bank amount. Parameters PERIOD, USERID.
  static std::vector<std::string> EmployeeQueryLines(const payroll::CycleChoice& cycles);
  // Cheque numbers of the same rows, by EMPCODE. Parameters PERIOD, USERID.
  static std::vector<std::string> ChequeQueryLines(const payroll::CycleChoice& cycles);

 private:
  db::Connection& connection_;
  PaymentSplitOptions options_;
};

// The options of the dialog and its call.
PaymentSplitOptions PaymentSplitOptionsOf(const TRptParamPaySlip& dialog);

}  // namespace payslip::run
