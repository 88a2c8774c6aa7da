#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "epayslip/run_naming.h"
#include "platform/os/clock.h"
#include "platform/report/report_settings.h"
#include "report/form_payslip.h"

namespace payslip::db {
class Connection;
}
namespace payslip::report {
class TextShaper;
}
namespace payslip::run {
class TRptParamPaySlip;
}

namespace payslip::epayslip {

class PayAdviceStore;
class RemotePayAdvice;
class TDataModulePageProducer1;
struct PayslipJob;

// How a run is carried out (not what it writes).
struct EPayslipRunSettings {
  // Threads that draw PDFs; 0: one per core. What the run writes, and in which
  // order, is the same for every number.
  int workers = 0;
  // Time of the NOW tags and the export (nullptr: the machine's clock).
  const os::Clock* clock = nullptr;
  // Writes an operation audit line (the completion); nothing when empty.
  std::function<void(const std::string& text)> audit;
};

// The e-payslip run, the report form's Button2Click: one PDF per employee of the
// user's payslip lines, named by the site's rule, protected when a password
// applies, stored as internet pay advice where the rule says, then the export file,
// the archive and the completion message. Database work (the employee's lines,
// TPAYSLIP) happens on the run's thread in employee order; the pages are drawn into
// PDFs on every core. Run() does every stage; they are public for the benchmark.
class EPayslipRun {
 public:
  // REQUIRES: the dialog's lines are built; the form was created for this run and
  // the dialog's layout applied; all outlive the run.
  EPayslipRun(db::Connection& connection, const run::TRptParamPaySlip& dialog,
              slip::TFormPayslip& form, EPayslipRunSettings settings = {});
  ~EPayslipRun();
  EPayslipRun(const EPayslipRun&) = delete;
  EPayslipRun& operator=(const EPayslipRun&) = delete;

  // Every stage in order. An error that ends the run (a print outside the
  // guarded rule, a template, the encryptor, a blank password) is thrown after
  // the employees before it were finished; their files and rows remain.
  void Run();

  // The CPF wage layout, folders, data sets, bank split and employee list.
  void Prepare();
  // The employee loop: PDFs, pay advice rows, the CORVETTA document list.
  void PrintPayslips();
  // The export file when PAYSLIP/EXPORTCSV is set; a failure is shown and the run
  // goes on.
  void WriteExportFile();
  // The archive of the files this run wrote (ZIPFILE), then their deletion.
  void PackArchive();
  // The completion message and audit line; the remote window.
  void Complete();

  // PDFs counted so far (written, and stored where the rule stores).
  int Count() const { return count_; }
  // The files the run wrote that stay (before an archive takes them).
  const std::vector<std::string>& KeptFiles() const { return keptFiles_; }
  // The run's cycle code.
  const std::string& CycleCode() const { return cycleCode_; }

 private:
  std::shared_ptr<PayslipJob> PrepareNext();
  void PrepareEmployee(PayslipJob& job);
  void NameTargets(PayslipJob& job, const report::PdfSettings& security);
  std::string ExpandName(const std::string& templateText);
  void FinishEmployee(PayslipJob& job);
  void StoreGuarded(PayslipJob& job, const std::string& file, bool deleteAfter);
  // Deletes a stored PDF (in batches); DeleteStoredNow deletes what waits.
  void DeleteStored(const std::string& file);
  void DeleteStoredNow();
  bool FlaggedToSkip(const std::string& empNo);
  void ProbeEncryption();
  void Pause() const;
  void SetListContext();

  db::Connection& connection_;
  const run::TRptParamPaySlip& dialog_;
  slip::TFormPayslip& form_;
  EPayslipRunSettings settings_;
  std::unique_ptr<TDataModulePageProducer1> expander_;
  std::unique_ptr<PayAdviceStore> store_;
  std::unique_ptr<RemotePayAdvice> remote_;
  std::unique_ptr<report::TextShaper> shaper_;

  slip::TFormPayslip::ProfilePair namingProfile_;
  slip::TFormPayslip::ProfilePair archiveProfile_;
  std::string period_;
  std::string cycleCode_;
  std::string pdfBase_;
  std::string runFolder_;
  std::string archiveFolder_;
  std::string location_;
  std::optional<Date> giroDate_;
  bool protect_ = false;
  report::PdfSettings engineSecurity_;
  std::ofstream documentList_;
  int employeeCount_ = 0;
  int count_ = 0;
  bool stopped_ = false;
  bool failed_ = false;
  std::vector<std::string> keptFiles_;
  static constexpr std::size_t kDeleteBatch = 64;
  std::vector<std::string> storedToDelete_;
  RunFileNames names_;
};

}  // namespace payslip::epayslip
