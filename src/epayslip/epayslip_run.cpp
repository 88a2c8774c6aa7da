/*
 * Drives one e-payslip run through five stages that Run calls in a fixed order. Prepare opens the
 * queries, folders, naming profiles and pay advice store that the later stages read. PrintPayslips
 * prepares employees on the run's thread while a worker batch draws their PDFs. The export file,
 * the archive of keptFiles_ and the completion message follow. The employee list opened in Prepare
 * is the expander's field source for both the export and the archive name, and a stage that throws
 * stops Run before any later stage.
 */
#include "epayslip/epayslip_run.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "data/custom_parameters.h"
#include "data/progress.h"
#include "data/table_access.h"
#include "epayslip/archive_builder.h"
#include "epayslip/date_pattern.h"
#include "epayslip/epayslip_error.h"
#include "epayslip/export_writer.h"
#include "epayslip/pay_advice.h"
#include "epayslip/payslip_job.h"
#include "epayslip/remote_pay_advice.h"
#include "epayslip/run_naming.h"
#include "epayslip/run_statements.h"
#include "epayslip/template_expander.h"
#include "host/call_context.h"
#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/os/host_folder.h"
#include "platform/report/pdf_batch.h"
#include "platform/report/text_shaper.h"
#include "platform/ui/ui_services.h"
#include "report/form_payslip.h"
#include "run/preview_run.h"
#include "run/preview_statements.h"
#include "run/rpt_param_payslip.h"
#include "util/calendar.h"
#include "util/number_format.h"

namespace payslip::epayslip {
namespace {

// Employees prepared ahead of the one being finished, so the drawing threads
// never wait for the run's thread. A constant: the order in which the run reads,
// writes and shows does not depend on the number of threads.
constexpr int kLookAhead = 16;

// The report engine's own PDF security as the payslip report is designed.
report::PdfSettings DesignSecurity() {
  // Protection starts off here. Prepare switches it on for the run's engine settings and
  // ProbeEncryption for its test file, so the other fields only take effect when a password
  // applies.
  return {.enabled = false,
          .ownerPassword = "7395802R1",
          .userPassword = {},
          .allowPrint = true,
          .allowCopy = false,
          .allowModify = false,
          .allowInteract = false,
          .strength = pdf::Strength::kAes256};
}

}  // namespace

EPayslipRun::EPayslipRun(db::Connection& connection, const run::TRptParamPaySlip& dialog,
                         slip::TFormPayslip& form, EPayslipRunSettings settings)
    : connection_(connection), dialog_(dialog), form_(form), settings_(std::move(settings)) {}

// Defined here, not in the header, because the unique_ptr members point to types the header only
// declares, and their destructors need the complete types.
EPayslipRun::~EPayslipRun() = default;

void EPayslipRun::Run() {
  Prepare();
  PrintPayslips();
  WriteExportFile();
  PackArchive();
  Complete();
}

void EPayslipRun::Prepare() {
  const host::CallContext& context = form_.Context;
  period_ = context.period;
  giroDate_ = form_.Options.giroDate;
  // An empty file location stays empty instead of being converted, so the document list below is
  // then opened under its bare file name, relative to the working directory.
  location_ = form_.Options.fileLocation.empty() ? std::string()
                                                 : os::NativePath(form_.Options.fileLocation);
  expander_ = std::make_unique<TDataModulePageProducer1>(connection_, period_, context.companyId,
                                                         settings_.clock);
  shaper_ = std::make_unique<report::TextShaper>();
  form_.ApplyCpfWageLayout();
  // Restarting at zero makes Count and the completion total cover only this call.
  count_ = 0;
  pdfBase_ = data::PdfFolder(connection_);
  // With the PDF_NAME key no run folder is chosen and both folders stay empty. ProbeEncryption
  // then uses the period's kYymm folder, and PackArchive writes its archive under the bare name.
  if (context.pdfNameKey != "PDF_NAME") {
    runFolder_ = RunFolder(pdfBase_, period_, FolderVariant::kPayslip);
    archiveFolder_ = runFolder_;
  }
  // The file-name choices PAYSLIP/PDFNAME and PAYSLIP/ZIPFILE stand in for the
  // profile pairs when they are set.
  namingProfile_ = form_.PdfNameProfile();
  archiveProfile_ = form_.ArchiveNameProfile();
  // Only this naming profile code gets a document list. The file is truncated, so a rerun starts
  // it empty, and failing to create it ends Prepare before any data set is opened.
  if (namingProfile_.code == "CORVETTA") {
    const std::string listFile = location_ + "qqlem_doc_load_file_list.txt";
    documentList_.open(listFile, std::ios::binary | std::ios::trunc);
    if (!documentList_) throw EPayslipError("Cannot create the file " + listFile);
  }
  cycleCode_ = RunCycleCode(form_.Options);

  // ENABLED_PWD is the site's profile, whatever names its files: a name template
  // (PAYSLIP/PDFNAME) never switches the protection off.
  protect_ = context.clientProfile2 == "ENABLED_PWD" || form_.pdfPassword;
  // The engine settings keep the design's permissions and strength; only enabled follows protect_,
  // and the report receives them at the end of Prepare.
  engineSecurity_ = DesignSecurity();
  engineSecurity_.enabled = protect_;
  // Placed before any data set is opened, so the probe's outcome is known before employee work
  // starts.
  if (protect_ || context.pdfNameKey == "PDF_NAME") ProbeEncryption();

  store_ = std::make_unique<PayAdviceStore>(form_.AdsQuerypayslip, context.userId);
  // Opened once here; the store's Find reopens the query if it is later found inactive.
  store_->Open();

  const run::HeaderSource source{context.clientProfile3 == "PENDRAKO"};
  db::Query& headers = form_.AdsQueryHTRX;
  run::SetQueryLines(headers,
                     run::PeriodHeaderQueryLines(dialog_.LineOptions().cycles, false, source));
  data::EnableTablePassword(headers);
  headers.ParamByName("PERIOD").SetText(period_);
  // The period's header rows are indexed by employee and period.
  headers.SetIndexFieldNames("EMPCODE;PERIOD");
  headers.Open();
  db::Query& yearToDate = form_.AdsQueryHTRXYTD;
  run::SetQueryLines(yearToDate, run::YearToDateQueryLines(source));
  data::EnableTablePassword(yearToDate);
  // The year-to-date range runs from month 01 of the period's year to the period itself: period
  // 202406 gives PERIOD1 202401 and PERIOD2 202406.
  yearToDate.ParamByName("PERIOD1").SetText(period_.substr(0, 4) + "01");
  yearToDate.ParamByName("PERIOD2").SetText(period_);
  yearToDate.SetIndexFieldNames("EMPCODE");
  yearToDate.Open();
  // The bank split happens only when bank details are printed, after the header queries are open
  // and before the employee list is built.
  if (form_.Options.printBankDetail) {
    run::PreviewRun(connection_, dialog_, form_).SplitPayments();
  }

  run::SetQueryLines(form_.AdsQueryEmp, EmployeeLineQueryLines());
  data::EnableTablePassword(form_.AdsQueryEmp);
  db::Query& employees = form_.AdsQueryRPT;
  // This profile switches to a different employee list query and fills its extra MAILBOX
  // parameter; no other profile sets it.
  const bool mailbox = context.clientProfile5 == "FENWORTHIX";
  run::SetQueryLines(employees, EmployeeListQueryLines(mailbox));
  data::EnableTablePassword(employees);
  employees.ParamByName("USERID").SetText(context.userId);
  if (mailbox) employees.ParamByName("MAILBOX").SetText(run::kFenworthixMailbox);
  employees.Open();
  employees.First();
  // employeeCount_ bounds both the preparation window and the batch size in PrintPayslips.
  employeeCount_ = static_cast<int>(employees.RecordCount());

  // The report prints straight to the PDF device without a dialog, carrying the engine security
  // chosen above.
  form_.ppReport1.showPrintDialog = false;
  form_.ppReport1.deviceType = "PDF";
  form_.ppReport1.pdfSettings = engineSecurity_;
  // remote_ stays null for other profiles, and Complete checks it before finishing.
  if (IsRemoteProfile(context)) remote_ = MakeRemotePayAdvice(connection_, context);
}

void EPayslipRun::PrintPayslips() {
  std::mutex mutex;
  std::condition_variable changed;
  // ready maps an employee index to its prepared job, prepared is the next index to prepare, and
  // abort releases waiting drawers after a failure. The mutex guards ready and abort; prepared is
  // changed only inside prepareUpTo.
  std::map<int, std::shared_ptr<PayslipJob>> ready;
  int prepared = 0;
  bool abort = false;
  // PrepareNext does its database work outside the lock, and only the insertion is locked. Each
  // insertion wakes all drawers because each waits for one particular index. The cap at
  // employeeCount_ means a window past the end prepares nothing.
  auto prepareUpTo = [&](int limit) {
    while (prepared < std::min(limit, employeeCount_)) {
      std::shared_ptr<PayslipJob> job = PrepareNext();
      std::lock_guard lock(mutex);
      ready[prepared++] = std::move(job);
      changed.notify_all();
    }
  };
  auto stopWaiting = [&] {
    std::lock_guard lock(mutex);
    abort = true;
    changed.notify_all();
  };

  // The first window covers indexes 0 to 15, or fewer for a shorter list. With 40 employees,
  // finishing index 0 raises the limit to 17 and prepares index 16, keeping kLookAhead jobs ahead
  // of the one being finished.
  prepareUpTo(kLookAhead);
  report::PdfBatch batch(settings_.workers);
  try {
    // The batch gets the employee count, a factory building one drawing function per text shaper
    // it supplies, and a finish callback taking each index with the drawn path.
    batch.Run(
        employeeCount_,
        [&](report::TextShaper& shaper) {
          return [&, drawWith = &shaper](int index) -> std::string {
            std::shared_ptr<PayslipJob> job;
            {
              std::unique_lock lock(mutex);
              // A drawer waits until its index is prepared or the run aborts. After an abort, an
              // unprepared index returns an empty path without drawing.
              changed.wait(lock, [&] { return abort || ready.count(index) != 0; });
              if (ready.count(index) == 0) return {};
              // Copied, not moved: the entry stays in ready until the finish callback takes it
              // out.
              job = ready[index];
            }
            try {
              DrawJob(*job, *drawWith);
            } catch (...) {
              // Setting abort wakes the other drawers, so none waits forever for an index that
              // will no longer be prepared; the error itself is rethrown to the batch.
              stopWaiting();
              throw;
            }
            // The first written path is handed on. A job that wrote nothing, such as another kind
            // or a guarded print error, yields an empty string.
            return job->written.empty() ? std::string() : job->written.front();
          };
        },
        [&](int index, const std::string&) {
          std::shared_ptr<PayslipJob> job;
          {
            std::lock_guard lock(mutex);
            // Moving the job out and erasing its entry leaves ready holding only unfinished jobs,
            // which the failure path below relies on.
            job = std::move(ready[index]);
            ready.erase(index);
          }
          try {
            FinishEmployee(*job);
            // Preparing after finishing keeps the database work for later employees behind the
            // current one.
            prepareUpTo(index + 1 + kLookAhead);
          } catch (...) {
            stopWaiting();
            throw;
          }
        });
  } catch (...) {
    // A loop would have stopped at the failure: files drawn for the employees
    // after it go.
    for (auto& [index, job] : ready) DeleteFiles(job->written);
    // Pending stored-file deletions are flushed and the document list closed on failure just as on
    // success, so nothing queued is lost before the error propagates.
    DeleteStoredNow();
    if (documentList_.is_open()) documentList_.close();
    throw;
  }
  DeleteStoredNow();
  if (documentList_.is_open()) documentList_.close();
}

void EPayslipRun::SetListContext() {
  // Points the expander at the employee list and the giro date; both are needed before a template
  // is expanded for the export or the archive name.
  expander_->fieldSource = &form_.AdsQueryRPT;
  expander_->paymentDate = giroDate_;
  // Without a giro date the period end is nullopt, and date columns built from it come out empty.
  // Otherwise it is built from the giro date's month and year with day part 0.
  expander_->periodEndDate =
      giroDate_ ? std::optional<Date>(util::DateOfParts(util::MonthOfDate(*giroDate_),
                                                        util::YearOfDate(*giroDate_), 0))
                : std::nullopt;
}

void EPayslipRun::WriteExportFile() {
  const std::string exportTemplate = form_.CustomParameter("PAYSLIP", "EXPORTCSV");
  // An empty EXPORTCSV means no export, and nothing else in this stage runs.
  if (exportTemplate.empty()) return;
  SetListContext();
  const std::string section = form_.CustomParameter("PAYSLIP", "CSVTEMPLATE");
  // Only an empty section or PAYSLIP is accepted. Any other value throws before the try below, so
  // it ends the run instead of being shown and skipped.
  if (!section.empty() && section != "PAYSLIP") {
    throw EPayslipError(
        "Invalid Payslip Template#. Please setup the parameter as [CSVTEMPLATE=PAYSLIP]");
  }
  const std::string fileName = os::NativePath(expander_->Expand(exportTemplate));
  db::Query& sums = form_.AdsQueryHTRX;
  ExportWriter writer(
      connection_, *expander_, period_,
      [&sums](const std::string& empCode) -> std::optional<PeriodSums> {
        if (!sums.Active() ||
            !sums.Locate({{"EMPCODE", db::Value(empCode)}}, {.caseInsensitive = true})) {
          return std::nullopt;
        }
        return PeriodSums{sums.FieldByName("GROSS_WAGE").AsMoney(),
                          sums.FieldByName("NETT_WAGE").AsMoney()};
      },
      settings_.clock);
  try {
    writer.WriteExport(fileName, section);
  } catch (const std::exception& failure) {
    // The export stands beside the payslips: its failure is shown and the
    // archive and the completion still follow.
    ui::Ui().ShowError(std::string(failure.what()) + " Filename : " + fileName);
  }
}

void EPayslipRun::PackArchive() {
  // Only the ZIPFILE archive profile packs anything.
  if (archiveProfile_.code != "ZIPFILE") return;
  // Nothing written that stays (the fixed rule stores and deletes): an older
  // archive is left as it is rather than replaced by an empty one.
  if (keptFiles_.empty()) return;
  SetListContext();
  // The archive profile's template is expanded against the employee list and turned into a safe
  // file name. An empty result is reported below instead of naming a file after the folder.
  const std::string name = SafeFileName(expander_->Expand(archiveProfile_.value));
  const std::string archiveFolder = archiveFolder_.empty() ? runFolder_ : archiveFolder_;
  const std::string archive = archiveFolder + name;
  try {
    if (name.empty()) {
      throw EPayslipError("The archive name template " + archiveProfile_.value +
                          " gives an empty name");
    }
    // An archive named like one of its payslips would replace it and then be
    // deleted with the payslips.
    if (std::find(keptFiles_.begin(), keptFiles_.end(), archive) != keptFiles_.end()) {
      throw EPayslipError("The archive name template " + archiveProfile_.value +
                          " gives the name of a payslip");
    }
    // An error while building lands in the handler below and leaves keptFiles_ untouched.
    ArchiveBuilder().BuildArchive(archive, archiveFolder, keptFiles_);
  } catch (const std::exception& failure) {
    // The PDFs stay when their archive could not be written.
    ui::Ui().ShowError(std::string(failure.what()) + " zip file :" + archive);
    return;
  }
  // Each failed deletion is shown without stopping the others. keptFiles_ is cleared even when
  // some deletions failed, so KeptFiles is empty after a packed archive.
  for (const std::string& file : DeleteFiles(keptFiles_)) {
    ui::Ui().ShowError("delete fails !" + file);
  }
  keptFiles_.clear();
}

void EPayslipRun::Complete() {
  data::ProgressHide();
  // The count is shown with two decimals: 25 PDFs read as 25.00.
  const std::string text =
      "Generate payslip completed. Total count : " + util::FormatFloat("0.00", count_ * 1.0);
  ui::Ui().ShowMessage(text);
  // The same text goes to the audit callback when one is set.
  if (settings_.audit) settings_.audit(text);
  if (remote_) remote_->Finish();
}

void EPayslipRun::ProbeEncryption() {
  // A protected run must not find out at its first employee that PDFs cannot be
  // protected here: one empty protected document is made and thrown away first.
  const std::string folder =
      runFolder_.empty() ? RunFolder(pdfBase_, period_, FolderVariant::kYymm) : runFolder_;
  // One blank 210 by 297 page with engine encryption and a user password, the kind of protection a
  // payslip gets. The process id in the file name keeps concurrent runs in one folder apart.
  PayslipJob probe;
  probe.kind = PayslipJob::Kind::kPrint;
  probe.capture.info = {"probe", 210, 297};
  probe.capture.pages.push_back(report::Page{1, 1, 210, 297, {}});
  report::PdfSettings security = DesignSecurity();
  security.enabled = true;
  security.userPassword = "probe";
  probe.targets.push_back(
      {folder + ".encryption-probe-" + std::to_string(::getpid()) + ".pdf", security, {}});
  DrawJob(probe, *shaper_);
  // Only the paths DrawJob recorded as written are deleted.
  DeleteFiles(probe.written);
}

void EPayslipRun::Pause() const {
  // A delay of zero or less returns at once; otherwise the calling thread sleeps that many
  // milliseconds.
  if (form_.relayDelay > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(form_.relayDelay));
  }
}

}  // namespace payslip::epayslip
