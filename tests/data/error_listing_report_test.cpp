/*
 * Checks the error listing report against an ERRORLOG table built in a temporary database. The
 * fixture creates only that table, opens a connection and prepares a query filtered to user ADMIN,
 * and Add appends rows through that same query. The tests print through a text dump device to
 * compare every placed item with its position. They also inspect the built layout's paper, fonts
 * and rule, and preview through a PNG device factory to count pages. A fixed clock makes the
 * printed date and time predictable.
 */
#include "data/error_listing_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/png_preview_device.h"
#include "platform/report/report.h"
#include "platform/report/text_dump_device.h"
#include "platform/report/text_shaper.h"
#include "support/temp_dir.h"

namespace payslip::data {
namespace {

class ErrorListing : public ::testing::Test {
 protected:
  void SetUp() override {
    using enum db::FieldType;
    // Only ERRORLOG is created, with USERID, MSG and FILENAME text columns, so the report sees no
    // other payroll tables.
    db::CreateDatabase(dir_.File("log.add"),
                       {{"ERRORLOG",
                         {{"USERID", kText, 8}, {"MSG", kText, 255}, {"FILENAME", kText, 200}},
                         {},
                         false}},
                       "", false);
    connection_.connectPath = dir_.File("log.add");
    connection_.Open();
    // The parameter is bound once here, before the query is ever opened, so rows added later are
    // read back under the same USERID filter.
    log_.sql.Add("SELECT * from ERRORLOG WHERE USERID=:USERID");
    log_.ParamByName("userid").SetText("ADMIN");
  }

  void Add(const std::string& message) {
    // Opening on first use lets a test start with no rows; later calls append to the data set that
    // is already open.
    if (!log_.Active()) log_.Open();
    log_.Append();
    log_.FieldByName("USERID").SetText("ADMIN");
    log_.FieldByName("MSG").SetText(message);
    log_.Post();
  }

  payslip::testing::TempDir dir_;
  db::Connection connection_;
  db::Query log_{connection_, "adsqryLog"};
  // A fixed moment, so the title band's date variable prints 28/06/2024 17:05:00.
  os::FixedClock clock_{
      {Date{std::chrono::year{2024}, std::chrono::month{6}, std::chrono::day{28}}, {17, 5, 0}}};
};

TEST_F(ErrorListing, ListsEveryMessageUnderTheTitleAndHeading) {
  Add("Employee# E001 CheckSum Validation failed.Please check the payslip details. Nett "
      "Wages : 1234.55 Value 1234.5");
  Add("Employee# E002 CheckSum Validation failed.Please check the payslip details. Nett "
      "Wages : 10 Value 9");
  std::ostringstream out;
  report::TextDumpDevice dump(out);
  // PrintErrorListing returns the page count, and two short messages fit on one page. Each dump
  // line is page, band, component, left and top position, then the text. The second detail row
  // sits 4.5 below the first (28.85 to 33.35).
  EXPECT_EQ(PrintErrorListing(log_, &dump, &clock_), 1);
  EXPECT_EQ(out.str(),
            "1\tppTitleBand1\tppLabel1\t6.35\t8.35\tERROR CHECKING LISTING\n"
            "1\tppTitleBand1\tppSystemVariable1\t149.55\t8.35\t28/06/2024 17:05:00\n"
            "1\tppTitleBand1\tppSystemVariable2\t149.55\t13.35\tPage 1 of 1\n"
            "1\tppHeaderBand1\tppLabel2\t6.35\t21.35\tMSG\n"
            "1\tppDetailBand1\tppDBText1\t6.35\t28.85\tEmployee# E001 CheckSum Validation "
            "failed.Please check the payslip details. Nett Wages : 1234.55 Value 1234.5\n"
            "1\tppDetailBand1\tppDBText1\t6.35\t33.35\tEmployee# E002 CheckSum Validation "
            "failed.Please check the payslip details. Nett Wages : 10 Value 9\n");
}

TEST_F(ErrorListing, LayoutIsLetterWithNavyTitleAndRule) {
  report::DataSetPipeline pipeline("p", log_);
  // Only the layout is built and inspected here; nothing is printed.
  auto listing = BuildErrorListing(pipeline);
  // Letter paper in millimetres: 8.5 by 11 inches gives 215.9 by 279.4.
  EXPECT_DOUBLE_EQ(listing->paper.width, 215.9);
  EXPECT_DOUBLE_EQ(listing->paper.height, 279.4);
  EXPECT_DOUBLE_EQ(listing->paper.marginRight, 6.35);
  auto* title = listing->Find<report::Label>("ppLabel1");
  EXPECT_EQ(title->font.size, 20);
  EXPECT_TRUE(title->font.bold && title->font.italic);
  EXPECT_EQ(title->font.color, report::kNavy);
  // The font name is checked through the shaper's family mapping, so the test fixes the face
  // actually rendered.
  EXPECT_EQ(report::TextShaper::FamilyFor(title->font.name), "Liberation Serif");
  auto* rule = listing->Find<report::Line>("ppLine1");
  EXPECT_EQ(rule->weight, 2);
  EXPECT_EQ(rule->color, report::kNavy);
  EXPECT_EQ(listing->Find<report::Label>("ppLabel2")->font.size, 11);
  EXPECT_EQ(listing->Find<report::DBText>("ppDBText1")->font.size, 8);
}

TEST_F(ErrorListing, PreviewsAsPngPagesByDefault) {
  // 120 rows are enough to run the listing onto a third page.
  for (int i = 0; i < 120; ++i) Add("Employee# E" + std::to_string(i) + " failed");
  std::string folder = dir_.File("preview");
  report::SetPreviewDeviceFactory(
      [&](report::Report&) { return std::make_unique<report::PngPreviewDevice>(folder, 40); });
  // A null device makes PrintErrorListing use the preview factory registered just above.
  EXPECT_EQ(PrintErrorListing(log_, nullptr, &clock_), 3);
  // The factory is reset so that later tests don't write PNG pages into this test's folder.
  report::SetPreviewDeviceFactory(nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder + "/page-0003.png"));
}

}  // namespace
}  // namespace payslip::data
