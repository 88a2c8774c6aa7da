#pragma once

#include <string>

namespace payslip::epayslip {

// The PDF encryptor of the PDF_NAME naming rule: re-saves a finished PDF protected
// with a user password, the site's owner password, AES-256 and the payslip
// permission set (printing, high quality included; nothing else). One per employee.
class TPdfEncryptionUtil {
 public:
  // The owner password of every file this encryptor protects.
  static constexpr const char* kOwnerPassword = "tulip..86420";

  // Protects `inputFile` with `password` and saves it as `outputFile` (which may
  // be the input); the output appears under its name only when complete. Returns
  // 1. Throws EPayslipError "Invalid Filename : " + input when the input does not
  // exist, "Invalid blank password!" for an empty password, and "Error code : "
  // ... " Encryption fail! File " + input when the PDF cannot be protected.
  int EncryptFile(const std::string& password, const std::string& inputFile,
                  const std::string& outputFile);
};

}  // namespace payslip::epayslip
