#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/device.h"
#include "platform/report/report_settings.h"

namespace payslip::report {
class TextShaper;
}

namespace payslip::epayslip {

// Keeps the pages of one generated payslip, so that they can be drawn into PDF
// files on another thread after the report (and its database reads) moved on.
class PageCapture final : public report::Device {
 public:
  void BeginReport(const report::ReportInfo& info) override;
  void PrintPage(const report::Page& page) override;

  report::ReportInfo info;
  std::vector<report::Page> pages;
};

// One PDF file of an employee.
struct PdfTarget {
  std::string path;
  // The report engine's own protection (enabled with the employee's password).
  report::PdfSettings security;
  // When set, the printed file is protected by the PDF encryptor with this user
  // password under the final name.
  std::optional<std::string> encryptPassword;
};

// What the run does for one employee of its list, decided on the run's thread in
// employee order; the drawing of `targets` may happen on any thread.
struct PayslipJob {
  enum class Kind {
    kPrint,    // draw the pages into every target
    kSkip,     // no PDF: the employee's pay advice row is deleted (QRT_PAYSLIP)
    kStopped,  // the person stopped the run before this employee
  };
  Kind kind = Kind::kStopped;
  std::string empNo;
  std::vector<PdfTarget> targets;
  // A print failure shows a message and the run goes on (the last naming rule);
  // otherwise it ends the run.
  bool guardedPrint = false;
  PageCapture capture;
  // An error met while preparing the employee: it ends the run when the
  // employee's turn comes, after every employee before it was finished.
  std::exception_ptr error;

  // Filled by DrawJob: the files written, or the message of a guarded failure.
  std::vector<std::string> written;
  std::string printError;
};

// Draws `job`'s pages into each target: printed under a temporary name beside the
// final one, protected, then renamed, so an unprotected or half-written payslip
// never carries its final name; on a failure both names are removed. Rethrows a
// preparation error and unguarded print failures; a guarded failure is kept in
// `job.printError`. The captured pages are released afterwards.
void DrawJob(PayslipJob& job, report::TextShaper& shaper);

}  // namespace payslip::epayslip
