#pragma once

#include <set>
#include <string>
#include <string_view>

namespace payslip::slip {
struct PayslipPrintOptions;
}

// Naming rules of the e-payslip run: the run's cycle code, its folders and the
// fixed file names.
namespace payslip::epayslip {

// The cycle code a run writes into TPAYSLIP and file names: claim 1 ticked "C",
// claim 2 ticked "D", Week5 ticked "5", else by the pay period choice ("Mid Month"
// M ... "Claim2" D), "E" for any other choice.
std::string RunCycleCode(const slip::PayslipPrintOptions& options);

// Which folder the folder rule makes below the PDF base folder.
enum class FolderVariant {
  kPayslip,  // BASE/PAYSLIP/YYYYMM/
  kYymm,     // BASE/PAYSLIP/YYMM/
};

// The folder of a run's PDFs, with a trailing separator, created with its missing
// parents: below `pdfBase` (the PDFPATH lookup, ending in a separator) as the
// variant says, or the temporary folder itself when `pdfBase` is empty. Throws
// EPayslipError when the folder cannot be created.
std::string RunFolder(const std::string& pdfBase, const std::string& period, FolderVariant variant);

// A file name made from an expanded template or an employee number: without "/",
// "\" and characters below code 31, so that it cannot leave its folder.
std::string SafeFileName(std::string_view name);

// "<EMP_NO>~QQRB_INT_PAYSLIPS~01<MON><YYYY>~<DAYS><MON><YYYY>.pdf" (CORVETTA).
std::string CorvettaListName(const std::string& empNo, const std::string& period);
// "<PERIOD>_<CYCLE>_<EMP_NO>_PS.pdf" (CORVETTA, the stored copy).
std::string CorvettaStoredName(const std::string& period, const std::string& cycle,
                               const std::string& empNo);
// "kyvlSG" + EMP_NO left-filled with "0" to 8 + period month + "7703261view_dat.pdf".
std::string CorporateCorvettaName(const std::string& empNo, const std::string& period);
// "<PERIOD>_<CYCLE>_<EMP_NO>_PYS.PDF" (no naming profile).
std::string FixedPayslipName(const std::string& period, const std::string& cycle,
                             const std::string& empNo);

// The file names one run has written: a template that gives an empty name, or a
// name already written, ends the run instead of overwriting an employee's file.
class RunFileNames {
 public:
  // Takes `path` (folder + `name`) for employee `empNo`. `rule` names the template
  // or rule in the message. Throws EPayslipError when `name` is empty or `path` was
  // taken before in this run.
  void Claim(const std::string& path, const std::string& name, const std::string& rule,
             const std::string& empNo);

 private:
  std::set<std::string> paths_;
};

}  // namespace payslip::epayslip
