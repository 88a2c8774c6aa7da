/*
 * Builds the names an e-payslip run uses: the cycle code from the print options, the run folder
 * (created on demand), sanitised and fixed-pattern file names, and a per-run set of claimed paths.
 * Only RunFileNames keeps state, and that set lasts as long as its instance.
 */
#include "epayslip/run_naming.h"

#include <filesystem>

#include "epayslip/date_pattern.h"
#include "epayslip/epayslip_error.h"
#include "platform/os/host_folder.h"
#include "report/form_payslip.h"
#include "report/payslip_print_options.h"
#include "util/text.h"

namespace payslip::epayslip {

// Ticked claim and Week5 boxes win over the pay period text, so a run with claim 1 ticked gives C
// whatever period is chosen. Captions must then match exactly, and no match falls through to E.
std::string RunCycleCode(const slip::PayslipPrintOptions& options) {
  if (options.claim1Cycle) return "C";
  if (options.claim2Cycle) return "D";
  if (options.weekCycles[4]) return "5";
  static const std::pair<const char*, const char*> kChoices[] = {
      {"Mid Month", "M"}, {"End Month", "E"}, {"Special Period", "S"}, {"Bonus Period ", "B"},
      {"Claim1", "C"},    {"Claim2", "D"},    {"Week1", "1"},          {"Week2", "2"},
      {"Week3", "3"},     {"Week4", "4"},     {"Week5", "5"},
  };
  for (const auto& [caption, code] : kChoices) {
    if (options.payPeriodText == caption) return code;
  }
  return "E";
}

std::string RunFolder(const std::string& pdfBase, const std::string& period,
                      FolderVariant variant) {
  std::string folder;
  // With no base folder the PDFs go straight into the temporary folder, with no PAYSLIP or period
  // subfolder.
  if (pdfBase.empty()) {
    folder = os::TempFolder();
  } else {
    const std::string trimmed = util::TrimSpaces(period);
    folder = os::WithTrailingSeparator(pdfBase) + "PAYSLIP/" +
             (variant == FolderVariant::kYymm ? util::SubText(trimmed, 3, 4) : trimmed) + "/";
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw EPayslipError("Cannot create the folder " + folder + ": " + error.message());
  return folder;
}

std::string SafeFileName(std::string_view name) {
  std::string out;
  // Control characters go first, then both separators, so a name "A/01" becomes "A01".
  for (char c : RemoveControlChars(name)) {
    if (c != '/' && c != '\\') out += c;
  }
  return out;
}

std::string CorvettaListName(const std::string& empNo, const std::string& period) {
  // Either std::stoi or substr throws for a period shorter than five characters, and std::stoi
  // throws when a part starts without a digit.
  const int year = std::stoi(period.substr(0, 4));
  const int month = std::stoi(period.substr(4, 2));
  std::string monthTag = slip::TFormPayslip::FormMonthName(month, true);
  for (char& c : monthTag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string yearText = period.substr(0, 4);
  // For period 202402 this gives EMP~QQRB_INT_PAYSLIPS~01<MON>2024~<days><MON>2024.pdf, where MON
  // is the upper-cased month name and days comes from DaysInMonth(2, 2024).
  return empNo + "~" + "QQRB_INT_PAYSLIPS~" + "01" + monthTag + yearText + "~" +
         std::to_string(slip::TFormPayslip::DaysInMonth(month, year)) + monthTag + yearText +
         ".pdf";
}

std::string CorvettaStoredName(const std::string& period, const std::string& cycle,
                               const std::string& empNo) {
  return util::TrimSpaces(period) + "_" + cycle + "_" + empNo + "_PS" + ".pdf";
}

std::string CorporateCorvettaName(const std::string& empNo, const std::string& period) {
  return "kyvlSG" + util::PadLeft(empNo, 8, '0') + util::SubText(period, 5, 2) +
         "7703261view_dat.pdf";
}

std::string FixedPayslipName(const std::string& period, const std::string& cycle,
                             const std::string& empNo) {
  // For period " 202403 ", cycle E and employee A001 this gives 202403_E_A001_PYS.PDF; the period
  // is trimmed but the employee number is not.
  return util::TrimSpaces(period) + "_" + cycle + "_" + empNo + "_PYS" + ".PDF";
}

void RunFileNames::Claim(const std::string& path, const std::string& name, const std::string& rule,
                         const std::string& empNo) {
  if (name.empty()) {
    throw EPayslipError("The PDF name template " + rule +
                        " gives an empty file name for Employee# " + empNo);
  }
  // insert gives false for a path taken earlier in this run. The first employee keeps it and this
  // one ends the run; an empty name was refused above and never enters the set.
  if (!paths_.insert(path).second) {
    throw EPayslipError("The PDF name template " + rule + " gives the file name " + name +
                        " again for Employee# " + empNo +
                        "; every payslip needs a name of its own");
  }
}

}  // namespace payslip::epayslip
