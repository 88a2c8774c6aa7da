// The e-payslip run for one employee: what is prepared on the run's thread before
// the pages are drawn (lines, password, names, pages) and what is finished there
// afterwards, in employee order (document list, pay advice row, deletion, count).
#include <filesystem>

#include "data/progress.h"
#include "data/table_access.h"
#include "epayslip/archive_builder.h"
#include "epayslip/date_pattern.h"
#include "epayslip/epayslip_error.h"
#include "epayslip/epayslip_run.h"
#include "epayslip/pay_advice.h"
#include "epayslip/payslip_job.h"
#include "epayslip/remote_pay_advice.h"
#include "epayslip/run_naming.h"
#include "epayslip/template_expander.h"
#include "host/call_context.h"
#include "platform/db/field.h"
#include "platform/db/param.h"
#include "platform/os/host_folder.h"
#include "platform/report/text_shaper.h"
#include "platform/ui/ui_services.h"
#include "report/form_payslip.h"

namespace payslip::epayslip {

std::shared_ptr<PayslipJob> EPayslipRun::PrepareNext() {
  auto job = std::make_shared<PayslipJob>();
  db::Query& employees = form_.AdsQueryRPT;
  if (stopped_ || failed_ || employees.Eof()) return job;
  if (!data::ProgressStep()) {
    stopped_ = true;
    return job;
  }
  try {
    job->empNo = employees.FieldByName("EMP_NO").AsText();
    data::ProgressShow(employeeCount_,
                       "Employee# " + job->empNo + " generates pay advice in progress!");
    PrepareEmployee(*job);
    employees.Next();
  } catch (...) {
    job->error = std::current_exception();
    failed_ = true;
  }
  return job;
}

bool EPayslipRun::FlaggedToSkip(const std::string& empNo) {
  db::Table& misc = form_.AdsTableMISC;
  if (!misc.Active()) {
    data::EnableTablePassword(misc);
    misc.SetIndexFieldNames("EMP_NO");
    misc.Open();
  }
  return misc.FindKey({db::Value(empNo)}) && misc.FieldByName("BOOLEAN1").AsBoolean();
}

void EPayslipRun::PrepareEmployee(PayslipJob& job) {
  const host::CallContext& context = form_.Context;
  if (context.clientProfile1 == "QRT_PAYSLIP" && FlaggedToSkip(job.empNo)) {
    job.kind = PayslipJob::Kind::kSkip;
    return;
  }
  job.kind = PayslipJob::Kind::kPrint;
  db::Query& lines = form_.AdsQueryEmp;
  lines.Close();
  lines.ParamByName("USERID").SetText(context.userId);
  lines.ParamByName("EMP_NO").SetText(job.empNo);
  lines.Open();
  if (form_.Options.Custom1Format()) form_.ApplyCustom1Layout();

  report::PdfSettings security = engineSecurity_;
  if (protect_) security.userPassword = lines.FieldByName("E_PASS").AsText();
  NameTargets(job, security);
  form_.ppReport1.pdfSettings.userPassword = security.userPassword;
  for (const PdfTarget& target : job.targets) {
    // An empty password would give a payslip that opens without one.
    if (target.security.enabled && target.security.userPassword.empty() &&
        !target.encryptPassword) {
      throw EPayslipError("Invalid blank password!");
    }
  }
  try {
    form_.ppReport1.PrintToDevice(job.capture, shaper_.get());
  } catch (const std::exception& failure) {
    if (!job.guardedPrint) throw;
    job.printError = failure.what();
  }
}

std::string EPayslipRun::ExpandName(const std::string& templateText) {
  expander_->fieldSource = &form_.AdsQueryEmp;
  expander_->templateDate = giroDate_;
  expander_->cycleCode = cycleCode_;
  expander_->periodText = period_;
  return SafeFileName(expander_->Expand(templateText));
}

void EPayslipRun::NameTargets(PayslipJob& job, const report::PdfSettings& security) {
  const host::CallContext& context = form_.Context;
  const std::string empNo = SafeFileName(form_.AdsQueryEmp.FieldByName("EMP_NO").AsText());
  auto add = [&](std::string folder, const std::string& name, const std::string& rule) {
    std::string path = folder + name;
    names_.Claim(path, name, rule, job.empNo);
    job.targets.push_back({std::move(path), security, std::nullopt});
  };
  const std::string& rule = namingProfile_.code;
  if (rule == "CORVETTA") {
    add(location_, CorvettaListName(empNo, period_), "CORVETTA");
    if (!location_.empty()) {
      add(os::WithTrailingSeparator(location_), CorvettaStoredName(period_, cycleCode_, empNo),
          "CORVETTA");
    }
  } else if (rule == "corporatecorvetta") {
    add(runFolder_, CorporateCorvettaName(empNo, period_), "corporatecorvetta");
  } else if (rule == "PDFNAME") {
    add(runFolder_, ExpandName(namingProfile_.value), namingProfile_.value);
  } else if (context.pdfNameKey == "PDF_NAME") {
    runFolder_ = RunFolder(pdfBase_, period_, FolderVariant::kYymm);
    archiveFolder_ = runFolder_;
    // One expansion per employee: the printed and the protected file are one name.
    add(runFolder_, ExpandName(context.pdfNameTemplate), context.pdfNameTemplate);
    expander_->fieldSource = &form_.AdsQueryEmp;
    std::string password;
    for (char c : expander_->Expand(context.passwordFormat)) {
      if (c != '/') password += c;
    }
    if (password.empty()) throw EPayslipError("Invalid blank password!");
    job.targets.back().security.enabled = false;
    job.targets.back().encryptPassword = std::move(password);
  } else {
    job.guardedPrint = true;
    add(runFolder_, FixedPayslipName(period_, cycleCode_, empNo), "PERIOD_CYCLE_EMP_NO_PYS.PDF");
  }
}

void EPayslipRun::StoreGuarded(PayslipJob& job, const std::string& file, bool deleteAfter) {
  try {
    store_->StorePayAdvice(job.empNo, period_, cycleCode_, file, true);
  } catch (const std::exception& failure) {
    // The file stays for the person to look at; it is not counted.
    ui::Ui().ShowError(std::string(failure.what()) + "Filename Save payslip: " + file);
    return;
  }
  // A PDF the remote database did not take stays for the person to look at and is
  // not counted; its error box was shown.
  if (remote_ && !remote_->Upload(job.empNo, period_, cycleCode_, file)) return;
  ++count_;
  if (!deleteAfter) return;
  DeleteStored(file);
}

void EPayslipRun::DeleteStored(const std::string& file) {
  // Deleted a batch at a time, several files at once: where the disk discards
  // freed blocks, one file at a time would hold up the run.
  storedToDelete_.push_back(file);
  if (storedToDelete_.size() >= kDeleteBatch) DeleteStoredNow();
}

void EPayslipRun::DeleteStoredNow() {
  for (const std::string& file : DeleteFiles(storedToDelete_)) {
    ui::Ui().ShowError("delete fails !" + file);
  }
  storedToDelete_.clear();
}

void EPayslipRun::FinishEmployee(PayslipJob& job) {
  if (job.kind == PayslipJob::Kind::kStopped) return;
  if (job.kind == PayslipJob::Kind::kSkip) {
    store_->DeletePayAdvice(job.empNo, period_, cycleCode_);
    return;
  }
  const host::CallContext& context = form_.Context;
  const std::string& rule = namingProfile_.code;
  if (rule == "CORVETTA") {
    documentList_ << std::filesystem::path(job.targets.front().path).filename().string() << "\r\n";
    if (!documentList_) throw EPayslipError("Cannot write the document list file");
    keptFiles_.push_back(job.targets.front().path);
    if (job.targets.size() > 1) {
      const std::string& stored = job.targets[1].path;
      // Storing is not guarded under this profile: a failure ends the run.
      store_->StorePayAdvice(job.empNo, period_, cycleCode_, stored, false);
      if (!remote_ || remote_->Upload(job.empNo, period_, cycleCode_, stored)) {
        ++count_;
        DeleteStored(stored);
      }
    }
  } else if (rule == "corporatecorvetta" || context.pdfNameKey == "PDF_NAME") {
    keptFiles_.push_back(job.targets.front().path);
    ++count_;
  } else if (rule == "PDFNAME") {
    keptFiles_.push_back(job.targets.front().path);
    StoreGuarded(job, job.targets.front().path, false);
  } else {
    if (!job.printError.empty()) {
      ui::Ui().ShowError(job.printError + "Filename payslip: " + job.targets.front().path);
    } else {
      Pause();
      StoreGuarded(job, job.targets.front().path, true);
    }
  }
  Pause();
}

}  // namespace payslip::epayslip
