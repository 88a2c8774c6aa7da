#include "epayslip/pdf_encryption_util.h"

#include <filesystem>

#include "epayslip/epayslip_error.h"
#include "platform/pdf/pdf_encryptor.h"

namespace payslip::epayslip {
namespace {

// Print yes, copy no, change no, annotate no, fill forms no, copy for
// accessibility no, assemble no, print in high quality yes.
pdf::Permissions PayslipPermissions() {
  return {.print = true,
          .copy = false,
          .change = false,
          .annotate = false,
          .fillForms = false,
          .copyForAccessibility = false,
          .assemble = false,
          .printHighQuality = true};
}

}  // namespace

int TPdfEncryptionUtil::EncryptFile(const std::string& password, const std::string& inputFile,
                                    const std::string& outputFile) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(inputFile, error)) {
    throw EPayslipError("Invalid Filename : " + inputFile);
  }
  if (password.empty()) throw EPayslipError("Invalid blank password!");
  try {
    // Saving writes a temporary file beside the output and renames it, so the
    // output never holds a half-written or unprotected document.
    pdf::EncryptFile(inputFile, outputFile, kOwnerPassword, password, pdf::Strength::kAes256,
                     PayslipPermissions());
  } catch (const pdf::PdfError& failure) {
    throw EPayslipError(std::string("Error code : ") + failure.what() + " Encryption fail! File " +
                        inputFile);
  }
  return 1;
}

}  // namespace payslip::epayslip
