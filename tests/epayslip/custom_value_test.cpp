/*
 * Stores two CUSTOM rows, a long folder under PROGRAM PDFPATH and a file-name template under
 * MODULE PAYSLIP and PARAMETER PDFNAME, then reads them back through data::PdfFolder and
 * CustomParameterQuery::Lookup. The values are long and full of <# #> placeholders, so the test
 * shows that both lookups return them whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/custom_parameters.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "support/payroll_database.h"

namespace payslip::epayslip {
namespace {

TEST(CustomParameterValue, HoldsARealFolderAndTemplate) {
  payslip::testing::PayrollDatabase database;
  const std::string folder =
      "/srv/payroll/electronic-payslips/merlion-precision-engineering/singapore/2024/";
  const std::string pdfName = "<#COMID>_<#EMP_NO>_<#YR><#MMM>_<#PN>_<#DDMMYYYY>_payslip.pdf";
  db::Table custom(database.Connection(), "custom");
  custom.tableName = "CUSTOM";
  custom.Open();
  // Each row is Append, set fields, then Post. The first row sets only PROGRAM and the value, and
  // the second sets only MODULE, PARAMETER and the value.
  custom.Append();
  custom.FieldByName("PROGRAM").SetText("PDFPATH");
  custom.FieldByName("PARAMETER_VALUE").SetText(folder);
  custom.Post();
  custom.Append();
  custom.FieldByName("MODULE").SetText("PAYSLIP");
  custom.FieldByName("PARAMETER").SetText("PDFNAME");
  custom.FieldByName("PARAMETER_VALUE").SetText(pdfName);
  custom.Post();
  EXPECT_EQ(data::PdfFolder(database.Connection()), folder);
  data::CustomParameterQuery lookup(database.Connection(), "lookup");
  EXPECT_EQ(lookup.Lookup("PAYSLIP", "PDFNAME"), pdfName);
}

}  // namespace
}  // namespace payslip::epayslip
