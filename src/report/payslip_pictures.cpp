#include <charconv>
#include <filesystem>

#include "platform/report/report_error.h"
#include "platform/ui/ui_services.h"
#include "report/form_payslip.h"
#include "report/layout_parts.h"
#include "util/text.h"

namespace payslip::slip {

namespace {

constexpr const char* kPrivilegedUser = "WOLFRAMZ";

// A picture file: a regular file (a folder or a missing path is none).
bool IsPictureFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

void TFormPayslip::CreateStepsPictures() {
  LoadWatermark();
  PlaceLogo();

  if (!Context.logoPath.empty()) {
    ppRegionAddr->visible = false;
    prgnLogo->visible = true;
    loadedLogoPath_ = Context.logoPath;
    if (IsPictureFile(Context.logoPath)) {
      try {
        ppImage3->LoadFromFile(Context.logoPath);
      } catch (const report::ReportError& error) {
        // An unreadable logo is reported; the payslips print without it.
        ppImage3->Clear();
        ui::Ui().ShowMessage(error.what());
      }
    } else if (Context.userId == kPrivilegedUser) {
      ui::Ui().ShowMessage("Unable to load " + Context.logoPath);
    }
  }
}

void TFormPayslip::LoadWatermark() {
  ppImage1->Clear();
  if (!IsPictureFile(Context.watermarkPath)) return;
  try {
    ppImage1->LoadFromFile(Context.watermarkPath);
    ppPageStyle1->visible = true;
  } catch (const report::ReportError& error) {
    // Creation goes on without the watermark.
    ppImage1->Clear();
    ui::Ui().ShowMessage(error.what());
  }
}

void TFormPayslip::PlaceLogo() {
  ppImage3->SetLeftInches(0.33);
  std::string leftMargin = CustomParameter("PAYSLIP", "LEFT_MARGIN");
  if (!leftMargin.empty()) {
    // The image moves with its region; a margin that is not a number moves nothing.
    if (std::optional<double> left = layout::Number(leftMargin)) {
      double oldLeft = prgnLogo->left;
      prgnLogo->SetLeftInches(*left);
      ppImage3->left += prgnLogo->left - oldLeft;
    }
    ppImage3->autoSize = true;
    ppImage3->alignment = report::ImageAlignment::kTopLeft;
  } else if (HostParts.logoAlignment == "CENTER") {
    ppImage3->SetLeftInches(0.3);
    ppImage3->SetWidthInches(6.7);
    ppImage3->autoSize = true;
    ppImage3->alignment = report::ImageAlignment::kCenter;
  } else if (HostParts.logoAlignment == "RIGHT") {
    std::optional<double> position = layout::Number(HostParts.logoPosition);
    ppImage3->SetLeftInches(position ? static_cast<int>(*position) : 2);
  }
  ppImage3->Clear();
}

void TFormPayslip::LoadCompanyLogo() {
  if (Context.companyCode == "MCO") {
    std::string folder = Context.hostFolder;
    Context.logoPath = folder + "IMAGE/" + RowText("COMPANY_CODE") + ".JPG";
  }
  if (Context.logoPath.empty() || Context.logoPath == loadedLogoPath_) return;
  loadedLogoPath_ = Context.logoPath;
  if (!IsPictureFile(Context.logoPath)) {
    // A company without a logo file prints no logo, never the one before it.
    ppImage3->Clear();
    return;
  }
  try {
    ppImage3->LoadFromFile(Context.logoPath);
  } catch (const report::ReportError& error) {
    ppImage3->Clear();
    ShowGroupMessage(error.what());
  }
}

}  // namespace payslip::slip
