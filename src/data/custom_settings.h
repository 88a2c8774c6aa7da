#pragma once

#include <string>
#include <string_view>

namespace payslip::db {
class DataSet;
}

namespace payslip::data {

// The settings the main window takes from the CUSTOM table when it is created:
// client profile codes and a few named values. Each is empty until a row gives it.
struct CustomSettings {
  std::string reportFolder;
  std::string clientProfile;
  std::string clientProfile1;
  std::string clientProfile1Value;
  std::string clientProfile2;
  std::string clientProfile2Value;
  std::string clientProfile3;
  std::string clientProfile3Value;
  std::string clientProfile5;
  std::string payCode1;
  std::string remoteCompanyCode;
  std::string pdfNameKey;
  std::string pdfNameTemplate;
  std::string passwordFormat;
  // The main window's "Generate Payslip" button is shown.
  bool batchPayslip = false;
};

// Applies one CUSTOM row to `settings`. RP_FOLDER is taken from every row; of the
// other rules only the first that matches applies. Values compare exactly, case
// and blanks included.
void ApplyCustomRow(CustomSettings& settings, std::string_view program, std::string_view parameter,
                    std::string_view parameterValue);

// Reads every row of the open CUSTOM data set from the first, in its order, into
// `settings`; a later row overwrites what an earlier one set.
void ScanCustom(db::DataSet& custom, CustomSettings& settings);

}  // namespace payslip::data
