#pragma once

#include <string>

#include "platform/pdf/pdf_permissions.h"

namespace payslip::report {

// Paper and margins in millimetres (default A4 portrait with the payslip's margins).
struct PaperSettings {
  double width = 210.0;
  double height = 297.0;
  double marginTop = 6.35;
  double marginBottom = 6.35;
  double marginLeft = 12.7;
  double marginRight = 3.048;
};

inline PaperSettings LetterPaper(double margin) {
  return {215.9, 279.4, margin, margin, margin, margin};
}

// The PDF device's security: when enabled the finished file is encrypted with
// these passwords and permissions (interact = annotate and fill forms).
struct PdfSettings {
  bool enabled = false;
  std::string ownerPassword;
  std::string userPassword;
  bool allowPrint = true;
  bool allowCopy = false;
  bool allowModify = false;
  bool allowInteract = false;
  pdf::Strength strength = pdf::Strength::kAes256;

  // The eight-flag permission set these settings stand for.
  pdf::Permissions ToPermissions() const;
};

}  // namespace payslip::report
