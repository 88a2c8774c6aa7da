#pragma once

#include <memory>
#include <string>
#include <vector>

#include "payroll/pay_cycles.h"
#include "platform/types/money.h"

namespace payslip::db {
class Connection;
}
namespace payslip::data {
class TDataModule_LOGGER;
}

namespace payslip::run {

// What the checksum compares: the user's payslip lines, and the payroll headers of
// exactly the cycles the line build selected.
struct ChecksumOptions {
  std::string userId;
  // The pay period choice with every ticked cycle box (week, bonus, special, claim).
  payroll::CycleChoice cycles;
  // "Print Mid Month Advance?": under "Mid && End Month" the lines pay out the end
  // month only, so the mid-month nett is left out of the comparison.
  bool printMidMonthAdvance = false;
  // ClientProfile3 PENDRAKO: the payslips print the claim statement of the history
  // table OP_HTRX, so the lines are compared with its nett wages.
  bool historyHeaders = false;
};

// The checksum validation of a preview: each employee's lines, per period, must add
// up to the nett wage of the payroll headers they were built from. Every difference
// becomes an ERRORLOG row of the user, listed on the error checking listing.
class ChecksumValidation {
 public:
  // REQUIRES: connection open; it outlives the validation.
  ChecksumValidation(db::Connection& connection, ChecksumOptions options);
  ~ChecksumValidation();
  ChecksumValidation(const ChecksumValidation&) = delete;
  ChecksumValidation& operator=(const ChecksumValidation&) = delete;

  // Compares. Does nothing and answers false when PAYSLIP has no AMT7 column (the
  // user's ERRORLOG rows stay as they were); otherwise the user's earlier ERRORLOG
  // rows are replaced by one row per difference, and it answers true. Database
  // errors pass through.
  bool Run();
  // Differences found by Run.
  int Differences() const { return differences_; }
  // Prints the error checking listing (screen preview) when Run found differences.
  void PrintListing();

  // The statement of the sums of the user's lines per EMP_NO and PERIOD
  // (parameter USERID); without AMT8 its sum reads as zero.
  static std::vector<std::string> LineSumLines(bool hasAmt8);
  // The statement of the nett wages per EMPCODE and PERIOD of the employees and
  // periods of the user's lines (parameter USERID), over the build's cycles;
  // MID_NETT is the mid-month part. `history`: read OP_HTRX under the name P_HTRX.
  static std::vector<std::string> NettWageLines(const payroll::CycleChoice& cycles,
                                                bool history = false);
  // The listing's text of one difference: `nett` is the headers' summed nett wage.
  static std::string Message(const std::string& empNo, Money nett, Money checksum);

 private:
  db::Connection& connection_;
  ChecksumOptions options_;
  std::unique_ptr<data::TDataModule_LOGGER> logger_;
  int differences_ = 0;
};

// An amount as a plain decimal number: no grouping, no trailing zeros (1234.5,
// 1234.55, 12, -0.5).
std::string PlainDecimal(Money amount);

}  // namespace payslip::run
