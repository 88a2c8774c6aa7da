/*
 * Tests the lookups over the CUSTOM table, each against a freshly built payroll database.
 * CustomParameterQuery returns the value stored for a module and parameter pair, or an empty
 * string when no row matches. PdfFolder turns the first PDFPATH row into a folder path ending in a
 * separator, or gives an empty string when there is no such row.
 */
#include "data/custom_parameters.h"

#include <gtest/gtest.h>

#include "platform/os/host_folder.h"
#include "support/payroll_database.h"

namespace payslip::data {
namespace {

TEST(CustomParameterQuery, ReadsTheValueOfModuleAndParameter) {
  testing::PayrollDatabase database;
  database.Insert(
      "CUSTOM", {{"MODULE", "PAYSLIP"}, {"PARAMETER", "HIDE_CPFWAGE"}, {"PARAMETER_VALUE", "YES"}});
  database.Insert("CUSTOM",
                  {{"MODULE", "PAYROLL"}, {"PARAMETER", "OLD_PAYSLIP"}, {"PARAMETER_VALUE", "Y"}});
  CustomParameterQuery lookup(database.Connection(), "adsqrySetting");
  // Module and parameter must both match exactly: a wrong module or a lower-case module name finds
  // nothing and gives an empty string.
  EXPECT_EQ(lookup.Lookup("PAYSLIP", "HIDE_CPFWAGE"), "YES");
  EXPECT_EQ(lookup.Lookup("PAYROLL", "OLD_PAYSLIP"), "Y");
  EXPECT_EQ(lookup.Lookup("PAYSLIP", "OLD_PAYSLIP"), "");
  EXPECT_EQ(lookup.Lookup("payslip", "HIDE_CPFWAGE"), "");
  // The query is not left open after the lookups.
  EXPECT_FALSE(lookup.GetQuery().Active());
}

TEST(CustomParameterQuery, ValuesAreTakenAsData) {
  testing::PayrollDatabase database;
  database.Insert("CUSTOM",
                  {{"MODULE", "PAYSLIP"}, {"PARAMETER", "FOOTER"}, {"PARAMETER_VALUE", "YES"}});
  CustomParameterQuery lookup(database.Connection(), "adsqrySetting");
  // A module name containing quotes and an OR clause matches no row, which shows the value is
  // compared as text rather than joined into the statement.
  EXPECT_EQ(lookup.Lookup("PAYSLIP' OR '1'='1", "FOOTER"), "");
}

struct FolderCase {
  const char* name;
  std::vector<std::string> values;  // PDFPATH rows in order; none: no row
  std::string expected;
};

TEST(PdfFolder, FollowsTheFolderRule) {
  // Blanks around a value are trimmed, and a value of only blanks gives the root folder.
  // Backslashes become slashes, a trailing separator is added only once, and "c:\TEMP\" maps to
  // the host's temporary folder.
  const FolderCase cases[] = {
      {"no PDFPATH row", {}, ""},
      {"two blanks name the root folder", {"  "}, "/"},
      {"a value ending in a backslash gets no second separator",
       {"D:\\PAYROLL\\PDF\\"},
       "D:/PAYROLL/PDF/"},
      {"a value without a separator gets one", {"D:\\PAYROLL\\PDF"}, "D:/PAYROLL/PDF/"},
      {"a native folder", {" /srv/payslips "}, "/srv/payslips/"},
      {"a native folder ending in its separator", {"/srv/payslips/"}, "/srv/payslips/"},
      {"the temporary folder", {"c:\\TEMP\\"}, os::TempFolder()},
      {"the first row counts", {"/srv/first", "/srv/second"}, "/srv/first/"},
  };
  for (const FolderCase& folder : cases) {
    testing::PayrollDatabase database;
    for (const std::string& value : folder.values) {
      database.Insert("CUSTOM", {{"PROGRAM", "PDFPATH"}, {"PARAMETER_VALUE", value}});
    }
    // Every case also gets a row for another program, so PdfFolder must filter on PROGRAM. With no
    // PDFPATH row the result is still empty.
    database.Insert("CUSTOM", {{"PROGRAM", "OTHER"}, {"PARAMETER_VALUE", "/srv/other"}});
    EXPECT_EQ(PdfFolder(database.Connection()), folder.expected) << folder.name;
  }
}

}  // namespace
}  // namespace payslip::data
