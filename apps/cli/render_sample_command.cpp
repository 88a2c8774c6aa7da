// payslip render-sample: a payslip-shaped sample through the report engine.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "demo/sample_logo.h"
#include "demo/sample_report.h"
#include "options.h"
#include "platform/report/pdf_batch.h"
#include "platform/report/pdf_device.h"
#include "platform/report/report_error.h"
#include "platform/report/text_dump_device.h"
#include "platform/report/text_shaper.h"

namespace payslip::cli {
namespace {

// Renders sample payslip pages through the report engine into one PDF, with an optional text dump
// and optional AES-256 protection. The PDF's folder is checked before anything is drawn. A
// temporary logo file is written for the sample and removed when the function returns. The main
// run prints all pages through a tee of devices. If --split-dir is given, a PdfBatch then writes
// each page to its own file.
constexpr const char* kHelp =
    "usage: payslip render-sample --out FILE.pdf [--pages N] [--text-dump FILE]\n"
    "                             [--split-dir DIR] [--user-password PW]\n"
    "\n"
    "Renders N payslip-shaped sample pages (default 1, at most 2147483647) into FILE.pdf.\n"
    "  --text-dump FILE      also write one line per printed text into FILE\n"
    "  --split-dir DIR       also write each page as its own PDF into DIR\n"
    "  --user-password PW    protect every PDF written with PW (AES-256); PW must not\n"
    "                        be empty\n";

// The report design's owner password of protected payslips.
constexpr const char* kOwnerPassword = "7395802R1";

// Refuses, before any page is drawn, a PDF path whose folder cannot take a new file, and
// says why: the PDF device alone can only say that the file could not be written.
void CheckPdfFolder(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, so the current folder is checked.
  if (folder.empty()) folder = ".";
  std::error_code error;
  // With the error_code overload, a failure gives a not-found status, which is then reported as a
  // missing folder rather than thrown.
  std::filesystem::file_status status = std::filesystem::status(folder, error);
  std::string reason;
  if (!std::filesystem::exists(status)) {
    reason = "the folder " + folder.string() + " does not exist";
  } else if (!std::filesystem::is_directory(status)) {
    reason = folder.string() + " is not a folder";
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    reason = std::strerror(errno) + std::string(" (folder ") + folder.string() + ")";
  } else if (std::filesystem::is_directory(path)) {
    reason = "it is a folder";
  }
  if (!reason.empty())
    throw report::ReportError("Cannot write the PDF file " + path + ": " + reason);
}

}  // namespace

int RunRenderSample(const std::vector<std::string>& args) {
  // Options are read directly, without the module options, because this command opens no database.
  Options options(args, {"out", "pages", "text-dump", "split-dir", "user-password"}, {"help"});
  if (options.Has("help")) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (!options.Positional().empty()) throw UsageError("unexpected " + options.Positional()[0]);
  std::optional<std::string> out = options.Value("out");
  if (!out) throw UsageError("--out FILE.pdf is required");
  long long pages = options.Number("pages").value_or(1);
  if (pages < 1) throw UsageError("--pages must be at least 1");
  // Capped at int's maximum because the sample and the batch take the page count as int.
  if (pages > std::numeric_limits<int>::max()) {
    throw UsageError("--pages must be at most " + std::to_string(std::numeric_limits<int>::max()));
  }

  report::PdfSettings security;
  if (std::optional<std::string> password = options.Value("user-password")) {
    // An empty password would give a PDF anyone opens: protection asked for and not given.
    if (password->empty()) throw UsageError("--user-password must not be empty");
    security.enabled = true;
    security.ownerPassword = kOwnerPassword;
    security.userPassword = *password;
  }
  // Checked before the logo is written, so a bad path leaves no temporary file behind.
  CheckPdfFolder(*out);
  std::string logo = (std::filesystem::temp_directory_path() /
                      ("payslip-sample-logo-" + std::to_string(::getpid()) + ".jpg"))
                         .string();
  demo::WriteSampleLogo(logo);
  // The destructor removes the logo on every exit from this function, including a throw.
  struct RemoveLogo {
    std::string path;
    ~RemoveLogo() { std::filesystem::remove(path); }
  } removeLogo{logo};

  report::TextShaper shaper;
  {
    demo::SamplePayslips sample(static_cast<int>(pages), logo);
    report::Report& report = sample.GetReport();
    report::PdfDevice pdf(*out, security, &shaper);
    std::optional<report::TextDumpDevice> dump;
    // The tee passes the printed output to every device added to it, here the PDF and, when asked
    // for, the text dump.
    report::TeeDevice devices;
    devices.Add(pdf);
    if (std::optional<std::string> dumpPath = options.Value("text-dump")) {
      dump.emplace(*dumpPath);
      devices.Add(*dump);
    }
    report.PrintToDevice(devices, &shaper);
    std::printf("%s: %d pages\n", out->c_str(), report.PageCount());
  }

  if (std::optional<std::string> dir = options.Value("split-dir")) {
    std::filesystem::create_directories(*dir);
    // A worker per core, each with its own report and shaper; files and
    // messages come in page order.
    report::PdfBatch batch;
    // makeRender is called with a worker's shaper. Each worker gets one single-page sample, and
    // that sample is reused for every page the worker renders.
    auto makeRender = [&](report::TextShaper& workerShaper) -> report::PdfBatch::Render {
      auto one = std::make_shared<demo::SamplePayslips>(1, logo);
      return [one, &workerShaper, &security, dir = *dir](int index) {
        char name[32];
        // Page indices start at 0, so index 0 is written as payslip-00001.pdf.
        std::snprintf(name, sizeof name, "payslip-%05d.pdf", index + 1);
        std::string path = (std::filesystem::path(dir) / name).string();
        one->SelectEmployees(1, index + 1);
        report::PdfDevice pdf(path, security, &workerShaper);
        one->GetReport().PrintToDevice(pdf, &workerShaper);
        return path;
      };
    };
    // The per-page callback does nothing; only the final count is printed.
    batch.Run(static_cast<int>(pages), makeRender, [](int, const std::string&) {});
    std::printf("%s: %lld files\n", dir->c_str(), pages);
  }
  return 0;
}

}  // namespace payslip::cli
