/*
 * Exercises the dialog's buttons on an empty payroll database. Each case arranges the context or
 * database, sets controls and clicks a button. It then expects either one exact validation error
 * and nothing previewed, or no error and ppReport1 sent to the preview. For the loop, a preview
 * factory that records report names and shows nothing replaces the screen preview, and it is
 * cleared afterwards. A separate test checks the PDF location field shown for the CORVETTA
 * profile.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payslip_dialog_fixture.h"
#include "platform/report/report.h"
#include "platform/ui/ui_services.h"
#include "run/rpt_param_payslip.h"
#include "support/payroll_database.h"

namespace payslip::run {
namespace {

using Kind = ui::ScriptedUi::Kind;

// A screen preview that shows nothing.
class NoPreview final : public report::PreviewDevice {
 public:
  // An empty location and a PrintPage that does nothing let reports run without a screen.
  std::string Location() const override { return {}; }
  void PrintPage(const report::Page&) override {}
};

TEST(PayslipDialogButtons, CorvettaShowsTheFileLocationFilledFromThePdfFolder) {
  payslip::testing::PayrollDatabase database;
  DialogDriver driver(database.Connection());
  // The stored path has spaces around it; the field is expected to show it trimmed, with a
  // trailing slash.
  database.Insert("CUSTOM", {{"PROGRAM", "PDFPATH"}, {"PARAMETER_VALUE", " /srv/payslips "}});
  driver.Context().clientProfile2 = "CORVETTA";
  // Answers are used in order: the first folder choice is cancelled and keeps the path, the second
  // picks /srv/other.
  driver.Ui().AnswerFolder(std::nullopt);
  driver.Ui().AnswerFolder("/srv/other");
  driver.Show([](TRptParamPaySlip& dialog) {
    EXPECT_TRUE(dialog.wwDbEdtLocation.Showing());
    // With this profile the dialog is 640 high and shows the location field.
    EXPECT_EQ(dialog.bounds.height, 640);
    EXPECT_EQ(dialog.wwDbEdtLocation.Text(), "/srv/payslips/");
    dialog.ClickControl("btnOutput");
    EXPECT_EQ(dialog.wwDbEdtLocation.Text(), "/srv/payslips/");
    dialog.ClickControl("btnOutput");
    EXPECT_EQ(dialog.wwDbEdtLocation.Text(), "/srv/other/");
  });
}

// An empty `error` means the run must succeed and preview ppReport1 alone.
struct PreviewCase {
  const char* name;
  std::function<void(DialogDriver&, payslip::testing::PayrollDatabase&)> arrange;
  std::function<void(TRptParamPaySlip&)> act;
  const char* button;
  std::string error;
};

TEST(PayslipDialogButtons, RunsCheckTheirInputsFirst) {
  auto sorted = [](TRptParamPaySlip& dialog) { dialog.SetControl("DBRadioGroupSort", "0"); };
  auto casual = [](DialogDriver& driver, payslip::testing::PayrollDatabase&) {
    driver.Context().payrollKind = "CASUAL";
  };
  // Every case gets a new database and dialog, so no case inherits another's state.
  const PreviewCase cases[] = {
      {"casual without dates", casual, sorted, "s", "Please input the Casual payment From date!"},
      {"casual without the To date", casual,
       [](TRptParamPaySlip& dialog) {
         // The casual From date sits on TabSheet4; the first tab is shown again before the click.
         dialog.SetControl("PageControl1", "TabSheet4");
         dialog.SetControl("wdbdtmpckrTermDataC1", "2024-06-01");
         dialog.SetControl("PageControl1", "TabSheet1");
       },
       "s", "Please input the Casual payment To date!"},
      {"no sort choice", {}, {}, "s", "Please select the sort option!"},
      {"no giro date", {}, sorted, "s", "Please input the Giro date!"},
      {"old payslip needs no giro date",
       [](DialogDriver&, payslip::testing::PayrollDatabase& database) {
         database.Insert(
             "CUSTOM",
             {{"MODULE", "PAYROLL"}, {"PARAMETER", "OLD_PAYSLIP"}, {"PARAMETER_VALUE", "Y"}});
       },
       sorted, "s", ""},
      {"multiple periods need no giro date",
       {},
       [&](TRptParamPaySlip& dialog) {
         sorted(dialog);
         dialog.SetControl("wwCheckBoxMultiplePeriod", "T");
       },
       "s",
       ""},
      {"giro date given",
       {},
       [&](TRptParamPaySlip& dialog) {
         sorted(dialog);
         dialog.SetControl("wwDBDateTimePicker1", "2024-06-28");
       },
       "s",
       ""},
      {"generate without giro date", {}, {}, "BitBtnGenerate", "Please input the Giro date!"},
  };
  // The screen preview records which reports it was given.
  std::vector<std::string> previewed;
  // The factory captures `previewed` by reference, so it is installed before the loop and reset
  // right after.
  report::SetPreviewDeviceFactory([&](report::Report& report) {
    previewed.push_back(report.Name());
    return std::unique_ptr<report::PreviewDevice>(std::make_unique<NoPreview>());
  });
  for (const PreviewCase& test : cases) {
    SCOPED_TRACE(test.name);
    previewed.clear();
    payslip::testing::PayrollDatabase database;
    DialogDriver driver(database.Connection());
    if (test.arrange) test.arrange(driver, database);
    bool stillShown = false;
    driver.Show([&](TRptParamPaySlip& dialog) {
      if (test.act) test.act(dialog);
      ui::RunEvent([&] { dialog.ClickControl(test.button); });
      // Read inside whileShown, before Show closes the dialog: neither a run nor a validation
      // error may close it.
      stillShown = dialog.Visible();
    });
    EXPECT_TRUE(stillShown);
    if (test.error.empty()) {
      EXPECT_TRUE(driver.Ui().Texts(Kind::kError).empty());
      EXPECT_EQ(previewed, std::vector<std::string>{"ppReport1"});
    } else {
      EXPECT_EQ(driver.Ui().Texts(Kind::kError), std::vector<std::string>{test.error});
      EXPECT_TRUE(previewed.empty());
    }
  }
  // Reset so later tests never call a factory that still refers to the destroyed `previewed`.
  report::SetPreviewDeviceFactory({});
}

}  // namespace
}  // namespace payslip::run
