/*
 * Routes the report engine's screen preview to files or a printer when no window is shown.
 * ScopedPreviewOutputs installs a factory that the engine calls per report. Make picks the device
 * by report name, sending the listing to page images and the payslips to a PDF, a printer or page
 * images, with an optional text dump beside either. OutputPreview forwards each report's begin,
 * pages and end to its device and dump, and on EndReport renames the PendingFile temporaries to
 * their final names and sets a shared flag. Those flags are shared_ptrs held by both the factory
 * lambda and ScopedPreviewOutputs, which is how the command learns what printed.
 */
#include "preview_outputs.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/report/device.h"
#include "platform/report/pdf_device.h"
#include "platform/report/png_preview_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/text_dump_device.h"

namespace payslip::cli {
namespace {

namespace fs = std::filesystem;

// Reports with this name are the error checking listing; every other report is treated as the
// payslips.
constexpr const char* kListing = "ppReportLog";

// A file made under a fresh name beside its final one (created new, so nothing
// planted is written through), renamed to the final name when complete and removed
// when not.
class PendingFile {
 public:
  explicit PendingFile(std::string path) : path_(std::move(path)) {
    // mkstemp needs the trailing XXXXXX and a writable buffer; the temporary file sits beside the
    // final path, so Commit's rename stays on one filesystem.
    std::string pattern = path_ + ".part-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw report::ReportError("Cannot write " + path_);
    ::close(fd);
    temp_.assign(name.data());
  }
  ~PendingFile() {
    // Unless Commit succeeded, the partial file is removed, so a failed or unfinished report
    // leaves nothing under the final name.
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  const std::string& TempPath() const { return temp_; }
  void Commit() {
    // On POSIX, rename replaces a file already at the final name.
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
      throw report::ReportError("Cannot write " + path_);
    }
    temp_.clear();
  }

 private:
  std::string path_;
  std::string temp_;
};

// The preview of one report on the command line: its device (page images, a PDF or
// a printer) and its text dump; the files get their names when the report is done.
class OutputPreview final : public report::PreviewDevice {
 public:
  OutputPreview(std::string location, std::shared_ptr<bool> printed)
      : location_(std::move(location)), printed_(std::move(printed)) {}

  std::unique_ptr<report::Device> device;
  std::unique_ptr<PendingFile> file;
  std::unique_ptr<PendingFile> dumpFile;

  std::string Location() const override { return location_; }

  void BeginReport(const report::ReportInfo& info) override {
    device->BeginReport(info);
    if (dumpFile) {
      // The dump is written to the pending file's temporary path, truncating the empty file
      // mkstemp made.
      dumpStream_.open(dumpFile->TempPath(), std::ios::binary | std::ios::trunc);
      if (!dumpStream_) throw report::ReportError("Cannot write the text dump");
      dump_ = std::make_unique<report::TextDumpDevice>(dumpStream_);
    }
  }
  void PrintPage(const report::Page& page) override {
    device->PrintPage(page);
    if (dump_) dump_->PrintPage(page);
  }
  // The device finishes first, then the dump is flushed and checked, both files are renamed, and
  // only then is the report marked printed, so a throw anywhere leaves the flag false.
  void EndReport() override {
    device->EndReport();
    if (dump_) {
      dump_->EndReport();
      dumpStream_.close();
      if (!dumpStream_) throw report::ReportError("Cannot write the text dump");
      dumpFile->Commit();
    }
    if (file) file->Commit();
    *printed_ = true;
  }

 private:
  std::string location_;
  std::shared_ptr<bool> printed_;
  std::ofstream dumpStream_;
  std::unique_ptr<report::TextDumpDevice> dump_;
};

void CheckFolder(const std::optional<std::string>& path, const char* option) {
  if (!path) return;
  if (path->empty()) throw std::runtime_error(std::string("option ") + option + " needs a file");
  // A bare file name has no parent, so "out.pdf" checks the current folder, while "/nope/x.pdf"
  // fails when /nope is not a folder. The error_code overloads turn filesystem failures into false
  // instead of exceptions.
  fs::path folder = fs::path(*path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    throw std::runtime_error("Cannot write " + *path + ": the folder " + folder.string() +
                             " does not exist");
  }
  if (fs::is_directory(*path, error)) {
    throw std::runtime_error("Cannot write " + *path + ": it is a folder");
  }
}

std::unique_ptr<report::PreviewDevice> Make(const PreviewOutputs& outputs, report::Report& report,
                                            const std::shared_ptr<bool>& listingPrinted,
                                            const std::shared_ptr<bool>& payslipsPrinted) {
  const bool listing = report.Name() == kListing;
  const std::optional<std::string>& dump = listing ? outputs.listingDump : outputs.textDump;
  std::unique_ptr<OutputPreview> preview;
  // A PDF takes precedence over a printer; the listing never goes to either and always becomes
  // page images.
  if (!listing && outputs.pdf) {
    preview = std::make_unique<OutputPreview>(*outputs.pdf, payslipsPrinted);
    preview->file = std::make_unique<PendingFile>(*outputs.pdf);
    preview->device = std::make_unique<report::PdfDevice>(preview->file->TempPath());
  } else if (!listing && outputs.printer) {
    // The name here is only the location text; the empty name is still passed on to PrinterDevice
    // as the default printer.
    preview = std::make_unique<OutputPreview>(
        outputs.printer->empty() ? "the default printer" : *outputs.printer, payslipsPrinted);
    preview->device = std::make_unique<report::PrinterDevice>(*outputs.printer);
  } else {
    auto images = std::make_unique<report::PngPreviewDevice>(
        report::PngPreviewDevice::FreshFolder(report.Name()));
    preview = std::make_unique<OutputPreview>(images->Location(),
                                              listing ? listingPrinted : payslipsPrinted);
    preview->device = std::move(images);
  }
  // The dump's temporary file is created when the device is made and removed if the report never
  // ends.
  if (dump) preview->dumpFile = std::make_unique<PendingFile>(*dump);
  return preview;
}

}  // namespace

void CheckPreviewOutputs(const PreviewOutputs& outputs) {
  CheckFolder(outputs.pdf, "--out");
  CheckFolder(outputs.textDump, "--text-dump");
  CheckFolder(outputs.listingDump, "--listing-dump");
  if (!outputs.printer) return;
  report::CupsPrinterCatalog printers;
  const std::vector<std::string> names = printers.PrinterNames();
  // An empty list fails even when the default printer is asked for; a named printer must appear in
  // CUPS' list exactly.
  if (names.empty()) throw std::runtime_error("No printer is installed (CUPS lists no printers)");
  if (!outputs.printer->empty() &&
      std::find(names.begin(), names.end(), *outputs.printer) == names.end()) {
    throw std::runtime_error("Printer " + *outputs.printer + " is not installed");
  }
}

std::unique_ptr<report::PreviewDevice> MakePreviewDevice(const PreviewOutputs& outputs,
                                                         report::Report& report) {
  // Fresh flags that nothing reads; only ScopedPreviewOutputs reports whether anything printed.
  return Make(outputs, report, std::make_shared<bool>(), std::make_shared<bool>());
}

ScopedPreviewOutputs::ScopedPreviewOutputs(PreviewOutputs outputs) {
  // The lambda holds copies of the shared_ptrs, so the devices it makes set the same flags that
  // ListingPrinted and PayslipsPrinted read.
  report::SetPreviewDeviceFactory([outputs = std::move(outputs), listing = listingPrinted_,
                                   payslips = payslipsPrinted_](report::Report& report) {
    return Make(outputs, report, listing, payslips);
  });
}

// Installs an empty factory, so later previews no longer reach these outputs or flags.
ScopedPreviewOutputs::~ScopedPreviewOutputs() { report::SetPreviewDeviceFactory({}); }

}  // namespace payslip::cli
