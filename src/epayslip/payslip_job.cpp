/*
 * Turns a payslip job's captured pages into PDF files. PageCapture records the report info and
 * pages, and DrawJob draws that capture to each target through a temporary file. The temporary
 * file is either renamed or encrypted into place. The pages are released afterwards, so drawing
 * the same job again would find none.
 */
#include "epayslip/payslip_job.h"

#include <unistd.h>

#include <filesystem>

#include "epayslip/pdf_encryption_util.h"
#include "platform/report/pdf_device.h"

namespace payslip::epayslip {
namespace {

namespace fs = std::filesystem;

void RemoveQuietly(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

void DrawTarget(const PageCapture& capture, const PdfTarget& target, report::TextShaper& shaper) {
  const std::string partFile = target.path + ".part-" + std::to_string(::getpid());
  try {
    {
      // The device lives in its own scope, so it is destroyed and the file finished before it is
      // encrypted or renamed.
      report::PdfDevice device(partFile, target.security, &shaper);
      device.BeginReport(capture.info);
      for (const report::Page& page : capture.pages) device.PrintPage(page);
      device.EndReport();
    }
    if (target.encryptPassword) {
      TPdfEncryptionUtil().EncryptFile(*target.encryptPassword, partFile, target.path);
      RemoveQuietly(partFile);
    } else {
      fs::rename(partFile, target.path);
    }
  } catch (...) {
    RemoveQuietly(partFile);
    throw;
  }
}

}  // namespace

void PageCapture::BeginReport(const report::ReportInfo& reportInfo) {
  info = reportInfo;
  pages.clear();
}

void PageCapture::PrintPage(const report::Page& page) { pages.push_back(page); }

void DrawJob(PayslipJob& job, report::TextShaper& shaper) {
  // An error recorded while preparing the job is rethrown here, on the drawing thread.
  if (job.error) std::rethrow_exception(job.error);
  // Jobs of another kind, or whose print already failed, draw nothing.
  if (job.kind != PayslipJob::Kind::kPrint || !job.printError.empty()) return;
  try {
    for (const PdfTarget& target : job.targets) {
      DrawTarget(job.capture, target, shaper);
      job.written.push_back(target.path);
    }
  } catch (const std::exception& failure) {
    // A failed target removes those already written, so a job ends with all its files or none. A
    // guarded print keeps the message instead of throwing.
    for (const std::string& path : job.written) RemoveQuietly(path);
    job.written.clear();
    if (!job.guardedPrint) throw;
    job.printError = failure.what();
  }
  job.capture.pages.clear();
  job.capture.pages.shrink_to_fit();
}

}  // namespace payslip::epayslip
