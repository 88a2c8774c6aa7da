#pragma once

#include <memory>

namespace payslip::db {
class Connection;
}
namespace payslip::slip {
class TFormPayslip;
}

namespace payslip::run {

class ChecksumValidation;
class TRptParamPaySlip;

// The preview and print run, the report form's Button1Click: the lines just built
// are checked against the nett wages, the report's data sets are opened over them,
// the bank split is made, and the payslips go to the screen preview (from which a
// person prints or saves them). Run() does every stage in order; the stages are
// public so that a benchmark can time them.
class PreviewRun {
 public:
  // REQUIRES: the dialog's lines are built; the form was created for this run and
  // the dialog's layout applied; all three outlive the run.
  PreviewRun(db::Connection& connection, const TRptParamPaySlip& dialog, slip::TFormPayslip& form);
  ~PreviewRun();
  PreviewRun(const PreviewRun&) = delete;
  PreviewRun& operator=(const PreviewRun&) = delete;

  // Every stage below, in order. Checksum differences do not stop it; any error
  // ends it before the payslips print.
  void Run();

  // The CPF wage layout, and the header at the top when the address is hidden.
  void ApplyLayouts();
  // The checksum validation (not in multiple-period mode); its listing waits for
  // PrintListing.
  void Validate();
  // The period header, year-to-date and line queries, and the Custom 1 layout. A
  // line query that fails ends the run with RunError (its message and its SQL)
  // after the SQL was saved to ErrorSqlPath().
  void OpenDataSets();
  // The bank, cheque and cash split when "Print Bank Detail?" asks for it.
  void SplitPayments();
  // The error checking listing when the validation found differences.
  void PrintListing();
  // The payslips on the screen preview.
  void PrintReport();

 private:
  db::Connection& connection_;
  const TRptParamPaySlip& dialog_;
  slip::TFormPayslip& form_;
  std::unique_ptr<ChecksumValidation> checksum_;
};

}  // namespace payslip::run
