#pragma once

namespace payslip::pdf {

// Encryption strength of a protected PDF.
enum class Strength {
  kAes128,  // PDF 1.6 security handler revision 4
  kAes256,  // PDF 2.0 security handler revision 6
};

// What a reader may do without the owner password.
struct Permissions {
  bool print = true;
  bool copy = false;
  bool change = false;
  bool annotate = false;
  bool fillForms = false;
  bool copyForAccessibility = false;
  bool assemble = false;
  bool printHighQuality = true;
  bool operator==(const Permissions&) const = default;
};

}  // namespace payslip::pdf
