/*
 * Lists CUPS destinations and prints reports through CUPS. PrinterDevice resolves the printer in
 * BeginReport and renders the pages through a PdfDevice into a PDF in a private temporary folder.
 * In EndReport it submits that file as one job and deletes the folder. BeginReport must come
 * first, because PrintPage and EndReport use the PdfDevice it creates.
 */
#include "platform/report/printer_device.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/report/pdf_device.h"
#include "platform/report/report_error.h"

namespace payslip::report {
namespace {

// Owns the destination list CUPS hands out.
class Destinations {
 public:
  // Each object fetches a fresh list from the default server and frees it when destroyed, so every
  // catalog call queries CUPS anew.
  Destinations() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
  ~Destinations() { cupsFreeDests(count_, dests_); }
  Destinations(const Destinations&) = delete;
  Destinations& operator=(const Destinations&) = delete;
  int Count() const { return count_; }
  cups_dest_t& At(int index) const { return dests_[index]; }

 private:
  cups_dest_t* dests_ = nullptr;
  int count_ = 0;
};

}  // namespace

std::vector<std::string> CupsPrinterCatalog::PrinterNames() const {
  Destinations destinations;
  std::vector<std::string> names;
  for (int i = 0; i < destinations.Count(); ++i) {
    // Only entries without an instance are kept, so a printer with extra instances appears once
    // under its plain name.
    if (destinations.At(i).instance == nullptr) names.emplace_back(destinations.At(i).name);
  }
  return names;
}

std::optional<std::string> CupsPrinterCatalog::DefaultPrinter() const {
  Destinations destinations;
  for (int i = 0; i < destinations.Count(); ++i) {
    if (destinations.At(i).is_default) return std::string(destinations.At(i).name);
  }
  return std::nullopt;
}

// The index counts into the PrinterNames order. The media option is matched by substring:
// "iso_a4_210x297mm" yields kPaperA4, "na_letter_8.5x11in" yields kPaperLetter, and other media
// yield nullopt.
std::optional<int> CupsPrinterCatalog::PaperSize(int index) const {
  std::vector<std::string> names = PrinterNames();
  if (index < 0 || index >= static_cast<int>(names.size())) return std::nullopt;
  Destinations destinations;
  cups_dest_t* dest =
      cupsGetDest(names[index].c_str(), nullptr, destinations.Count(), &destinations.At(0));
  if (dest == nullptr) return std::nullopt;
  const char* media = cupsGetOption("media", dest->num_options, dest->options);
  if (media == nullptr) return std::nullopt;
  std::string value = media;
  if (value.find("a4") != std::string::npos || value.find("A4") != std::string::npos) {
    return os::kPaperA4;
  }
  if (value.find("letter") != std::string::npos || value.find("Letter") != std::string::npos) {
    return os::kPaperLetter;
  }
  return std::nullopt;
}

PrinterDevice::PrinterDevice(std::string printer) : printer_(std::move(printer)) {}

// The PdfDevice is destroyed before its folder is removed. This also clears the spool of a report
// that threw between BeginReport and EndReport.
PrinterDevice::~PrinterDevice() {
  pdf_.reset();
  RemoveSpool();
}

void PrinterDevice::RemoveSpool() {
  if (spoolDir_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(spoolDir_, ignored);
  spoolDir_.clear();
}

void PrinterDevice::BeginReport(const ReportInfo& info) {
  CupsPrinterCatalog catalog;
  // An empty name falls back to the default printer and then to the first listed one. A given name
  // must match a listed printer exactly.
  if (printer_.empty()) {
    std::optional<std::string> fallback = catalog.DefaultPrinter();
    if (!fallback) {
      std::vector<std::string> names = catalog.PrinterNames();
      if (names.empty()) throw ReportError("No printer is installed (CUPS lists no printers)");
      fallback = names.front();
    }
    printer_ = *fallback;
  } else {
    std::vector<std::string> names = catalog.PrinterNames();
    if (std::find(names.begin(), names.end(), printer_) == names.end()) {
      throw ReportError("Printer " + printer_ + " is not installed");
    }
  }
  title_ = info.title;
  // A private folder of our own: a guessable name in the shared temporary folder
  // could be taken first by another user (the pages are payslips).
  std::string pattern = (std::filesystem::temp_directory_path() / "payslip-print-XXXXXX").string();
  // mkdtemp replaces XXXXXX in place with a unique suffix and creates the folder readable only by
  // its owner, so pattern then holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw ReportError("Cannot print: no temporary folder can be made in " +
                      std::filesystem::temp_directory_path().string());
  }
  spoolDir_ = pattern;
  pdf_ = std::make_unique<PdfDevice>(SpoolPath());
  pdf_->BeginReport(info);
}

std::string PrinterDevice::SpoolPath() const { return spoolDir_ + "/payslips.pdf"; }

void PrinterDevice::PrintPage(const Page& page) { pdf_->PrintPage(page); }

void PrinterDevice::EndReport() {
  pdf_->EndReport();
  // The spool is removed right after submission whatever the outcome. A job id of 0 means CUPS
  // refused the job, and cupsLastErrorString gives the reason.
  jobId_ = cupsPrintFile(printer_.c_str(), SpoolPath().c_str(), title_.c_str(), 0, nullptr);
  RemoveSpool();
  if (jobId_ == 0) {
    throw ReportError("Cannot print on " + printer_ + ": " + cupsLastErrorString());
  }
}

}  // namespace payslip::report
