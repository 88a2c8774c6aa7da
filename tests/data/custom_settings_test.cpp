/*
 * Tests ScanCustom, which walks an open CUSTOM table in the table's own row order and fills a
 * CustomSettings from each row's program, parameter and value. Each ScanCase pairs rows with the
 * settings expected afterwards, built with With from a default CustomSettings. ExpectSettings
 * compares every checked field under the case's name. Several cases show that later rows overwrite
 * earlier ones and that program names match only in exact case.
 */
#include "data/custom_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/table.h"
#include "support/payroll_database.h"

namespace payslip::data {
namespace {

struct CustomRow {
  std::string program;
  std::string parameter;
  std::string value;
};

struct ScanCase {
  const char* name;
  std::vector<CustomRow> rows;
  CustomSettings expected;
};

// A captureless lambda converts to this function pointer. Starting from a default CustomSettings
// means any field the lambda leaves alone is expected to stay at its default.
CustomSettings With(void (*set)(CustomSettings&)) {
  CustomSettings settings;
  set(settings);
  return settings;
}

const std::vector<ScanCase>& ScanCases() {
  // Built once on first call and shared by every run of the scan test.
  static const std::vector<ScanCase> cases = {
      {"no rows leave every setting empty", {}, {}},
      {"the later of two CUSTOMID1 rows wins",
       {{"CUSTOMID1", "BANK", "A01"}, {"CUSTOMID1", "EPAYSLIP", "B02"}},
       With([](CustomSettings& s) {
         // The second CUSTOMID1 row overwrites the first one's parameter and value completely.
         s.clientProfile1 = "EPAYSLIP";
         s.clientProfile1Value = "B02";
       })},
      {"CUSTOMID2 with PDF_NAME is a profile row only",
       {{"CUSTOMID2", "PDF_NAME", "<#EMP_NO>"}},
       With([](CustomSettings& s) {
         // The PDF_NAME parameter under CUSTOMID2 fills only the profile fields, so pdfNameKey and
         // pdfNameTemplate stay empty.
         s.clientProfile2 = "PDF_NAME";
         s.clientProfile2Value = "<#EMP_NO>";
       })},
      {"CUSTOMID1 with PAYCODE1 is a profile row only",
       {{"CUSTOMID1", "PAYCODE1", "MED"}},
       With([](CustomSettings& s) {
         s.clientProfile1 = "PAYCODE1";
         s.clientProfile1Value = "MED";
       })},
      {"BATCH_PAYSLIP YES shows the button",
       {{"BATCH_PAYSLIP", "YES", ""}},
       With([](CustomSettings& s) { s.batchPayslip = true; })},
      {"BATCH_PAYSLIP in lower case leaves it hidden", {{"BATCH_PAYSLIP", "yes", ""}}, {}},
      {"a later BATCH_PAYSLIP row hides it again",
       {{"BATCH_PAYSLIP", "YES", ""}, {"BATCH_PAYSLIP", "NO", ""}},
       {}},
      {"RP_FOLDER applies besides the chain",
       {{"RP_FOLDER", "PAYCODE1", "/srv/reports"}},
       With([](CustomSettings& s) {
         // An RP_FOLDER row with parameter PAYCODE1 puts its value both into reportFolder and into
         // payCode1.
         s.reportFolder = "/srv/reports";
         s.payCode1 = "/srv/reports";
       })},
      {"CUSTOMID3, CUSTOMID5 and CUSTOMID",
       {{"CUSTOMID3", "PENDRAKO", "X"},
        {"CUSTOMID5", "FENWORTHIX", "Y"},
        {"CUSTOMID", "ESPP", "Z"}},
       With([](CustomSettings& s) {
         s.clientProfile3 = "PENDRAKO";
         s.clientProfile3Value = "X";
         s.clientProfile5 = "FENWORTHIX";
         // For CUSTOMID5 and CUSTOMID only the parameter is expected to be stored, while CUSTOMID3
         // also keeps its value.
         s.clientProfile = "ESPP";
       })},
      {"COMPID ends the chain without storing", {{"COMPID", "PDF_NAME", "ACME"}}, {}},
      {"COMPCODE gives the remote company code",
       {{"COMPCODE", "ACME", "x"}},
       With([](CustomSettings& s) { s.remoteCompanyCode = "ACME"; })},
      {"PDF_NAME row of another program",
       {{"EPAY", "PDF_NAME", "<#EMP_NO>_<#PERIOD>"}},
       With([](CustomSettings& s) {
         // A PDF_NAME parameter under a program outside the chain sets the file-name key and its
         // template.
         s.pdfNameKey = "PDF_NAME";
         s.pdfNameTemplate = "<#EMP_NO>_<#PERIOD>";
       })},
      {"FORMATPWD gives the password format",
       {{"EPAY", "FORMATPWD", "<#NRIC>"}},
       With([](CustomSettings& s) { s.passwordFormat = "<#NRIC>"; })},
      {"program names compare in exact case", {{"customid1", "BANK", "A"}}, {}},
      {"leading blanks are kept", {{"CUSTOMID1", " BANK", "A"}}, With([](CustomSettings& s) {
         // Parameters are stored untrimmed, leading blank included.
         s.clientProfile1 = " BANK";
         s.clientProfile1Value = "A";
       })},
  };
  return cases;
}

void ExpectSettings(const CustomSettings& actual, const CustomSettings& expected,
                    const std::string& name) {
  // Names the case in every failure message. A CustomSettings field not listed below goes
  // unchecked.
  SCOPED_TRACE(name);
  EXPECT_EQ(actual.reportFolder, expected.reportFolder);
  EXPECT_EQ(actual.clientProfile, expected.clientProfile);
  EXPECT_EQ(actual.clientProfile1, expected.clientProfile1);
  EXPECT_EQ(actual.clientProfile1Value, expected.clientProfile1Value);
  EXPECT_EQ(actual.clientProfile2, expected.clientProfile2);
  EXPECT_EQ(actual.clientProfile2Value, expected.clientProfile2Value);
  EXPECT_EQ(actual.clientProfile3, expected.clientProfile3);
  EXPECT_EQ(actual.clientProfile3Value, expected.clientProfile3Value);
  EXPECT_EQ(actual.clientProfile5, expected.clientProfile5);
  EXPECT_EQ(actual.payCode1, expected.payCode1);
  EXPECT_EQ(actual.remoteCompanyCode, expected.remoteCompanyCode);
  EXPECT_EQ(actual.pdfNameKey, expected.pdfNameKey);
  EXPECT_EQ(actual.pdfNameTemplate, expected.pdfNameTemplate);
  EXPECT_EQ(actual.passwordFormat, expected.passwordFormat);
  EXPECT_EQ(actual.batchPayslip, expected.batchPayslip);
}

TEST(CustomScan, AppliesTheRulesToTheRowsInTableOrder) {
  for (const ScanCase& scan : ScanCases()) {
    // A fresh database for each case, so rows from one case never reach the next.
    testing::PayrollDatabase database;
    for (const CustomRow& row : scan.rows) {
      database.Insert(
          "CUSTOM",
          {{"PROGRAM", row.program}, {"PARAMETER", row.parameter}, {"PARAMETER_VALUE", row.value}});
    }
    // The table is given the CUSTOM table name and opened before the scan, since ScanCustom
    // receives an already-open table.
    db::Table custom(database.Connection(), "TableCUSTOM");
    custom.tableName = "CUSTOM";
    custom.Open();
    CustomSettings settings;
    ScanCustom(custom, settings);
    ExpectSettings(settings, scan.expected, scan.name);
  }
}

TEST(CustomScan, RowOrderIsTheTablesNotTheProgramKey) {
  testing::PayrollDatabase database;
  // Rows go in as CUSTOMID2 KLB, CUSTOMID1 ZORN, then CUSTOMID2 CORVETTA. Sorting by parameter
  // would put KLB last for CUSTOMID2, so CORVETTA winning shows insertion order is what counts.
  database.Insert("CUSTOM", {{"PROGRAM", "CUSTOMID2"}, {"PARAMETER", "KLB"}});
  database.Insert("CUSTOM", {{"PROGRAM", "CUSTOMID1"}, {"PARAMETER", "ZORN"}});
  database.Insert("CUSTOM", {{"PROGRAM", "CUSTOMID2"}, {"PARAMETER", "CORVETTA"}});
  db::Table custom(database.Connection(), "TableCUSTOM");
  custom.tableName = "CUSTOM";
  custom.Open();
  CustomSettings settings;
  ScanCustom(custom, settings);
  EXPECT_EQ(settings.clientProfile2, "CORVETTA");
  EXPECT_EQ(settings.clientProfile1, "ZORN");
}

}  // namespace
}  // namespace payslip::data
