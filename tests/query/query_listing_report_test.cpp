/*
 * Checks the employee listing printed for a query. The fixture stores one employee with a service
 * record, opens an encrypted query joining EMPLOYEE and EMPSERV, and fixes the clock.
 * PrintQueryListing then prints through a text dump device, which writes each placed component as
 * a tab-separated line of name, x, y and text. BuildQueryListing is checked for the paper it
 * picks.
 */
#include "query/query_listing_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "payroll/table_password.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/text_dump_device.h"
#include "support/payroll_database.h"

namespace payslip::query {
namespace {

class QueryListingTest : public ::testing::Test {
 protected:
  QueryListingTest() {
    database_.Insert("EMPLOYEE", {{"EMP_NO", "E01"},
                                  {"EMP_NAME", "TAN AH KOW"},
                                  {"HIRED_DATE", "2019-03-01"},
                                  {"TERMINATION_DATE", "2024-05-31"}});
    database_.Insert(
        "EMPSERV",
        {{"EMP_NO", "E01"}, {"USERID", "ADMIN"}, {"DEPARTMENT", "ENG"}, {"CATEGORY", "EXE"}});
    employees_.EnableEncryption(std::string(payroll::kTablePassword));
    employees_.sql.Add(
        "select employee.emp_no,employee.emp_name,hired_date,termination_date,"
        "EMPSERV.department,EMPSERV.category from EMPLOYEE, EMPSERV "
        "where employee.emp_no = EMPSERV.emp_no");
    employees_.Open();
  }

  payslip::testing::PayrollDatabase database_;
  // Declared after database_, so the connection exists when this query is constructed.
  db::Query employees_{database_.Connection(), "wwQuery1"};
  // A fixed clock makes the printed time stamp exactly 28/06/2024 17:05:00.
  os::FixedClock clock_{
      {Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{28}}, {17, 5, 0}}};
};

TEST_F(QueryListingTest, PrintsTheHeaderOneLinePerEmployeeAndTheirCount) {
  QueryListingSettings settings;
  settings.companyName = "Merlion Precision";
  settings.title = "Query Listing : Engineers";
  settings.clock = &clock_;
  std::ostringstream out;
  report::TextDumpDevice dump(out);
  EXPECT_EQ(PrintQueryListing(employees_, settings, &dump), 1);
  const std::string text = out.str();
  // Positions are in the unit of the paper width, millimetres, and dates print as dd/mm/yyyy. The
  // header labels, each field of the detail row and the total label must all appear.
  for (const char* line : {
           "\tppLabelCompany\t6.35\t8.35\tMerlion Precision\n",
           "\tppLabelTitle\t6.35\t15.35\tQuery Listing : Engineers\n",
           "\tppSystemVariable1\t143.65\t8.35\t28/06/2024 17:05:00\n",
           "\tppLabel1\t6.35\t28.35\tEmployee#\n",
           "\tppLabel6\t169.35\t28.35\tTermination Date\n",
           "\tppDBText2\t29.35\t36.85\tTAN AH KOW\n",
           "\tppDBText3\t92.35\t36.85\tENG\n",
           "\tppDBText4\t117.35\t36.85\tEXE\n",
           "\tppDBText5\t140.35\t36.85\t01/03/2019\n",
           "\tppDBText6\t169.35\t36.85\t31/05/2024\n",
           "\tppLabelTotal\t6.35\t",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
  EXPECT_NE(text.find("\tppDBCalcCount\t48.35\t"), std::string::npos) << text;
  // The text after the last tab is the count: 1 for the one joined row. This needs the count to be
  // the last component dumped.
  EXPECT_EQ(text.substr(text.rfind('\t') + 1), "1\n");
}

TEST_F(QueryListingTest, TakesThePrintersPaper) {
  report::DataSetPipeline pipeline("ppDBPipeline1", employees_);
  QueryListingSettings settings;
  // Default settings give a width of 210, A4 in millimetres; naming Letter gives 215.9.
  EXPECT_DOUBLE_EQ(BuildQueryListing(pipeline, settings, 0)->paper.width, 210.0);
  settings.paperName = "Letter";
  EXPECT_DOUBLE_EQ(BuildQueryListing(pipeline, settings, 0)->paper.width, 215.9);
}

}  // namespace
}  // namespace payslip::query
