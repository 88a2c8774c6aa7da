/*
 * Drives the main window through HostCallTest. Each test seeds the payroll database and calls the
 * entry point. It then reads the recorded MainWindowView or clicks controls while the window is
 * shown, and checks the modal dialogs, popups and errors the scripted UI recorded. One test builds
 * its own database without leave setup: clicking Payslip then reports an error, opens no dialog
 * and leaves the main window up.
 */
#include "host/form_main.h"

#include <gtest/gtest.h>

#include "data/dm_payslip.h"
#include "host_call_fixture.h"
#include "platform/ui/ui_services.h"

namespace payslip::host {
namespace {

using Kind = ui::ScriptedUi::Kind;

// Wraps the click in ui::RunEvent rather than calling ClickControl bare. Tests call this from
// inside a driver, while the main window is shown.
void Click(TFormMain& main, const char* control) {
  ui::RunEvent([&] { main.ClickControl(control); });
}

TEST_F(HostCallTest, MainWindowTakesTheCustomSettings) {
  // CUSTOMID1's PARAMETER and PARAMETER_VALUE become clientProfile1 and its value, and RP_FOLDER's
  // value becomes the report folder. A COMPID row does not replace the company code passed by the
  // host.
  database_.Insert("CUSTOM",
                   {{"PROGRAM", "CUSTOMID1"}, {"PARAMETER", "EPAYSLIP"}, {"PARAMETER_VALUE", "X"}});
  database_.Insert("CUSTOM", {{"PROGRAM", "BATCH_PAYSLIP"}, {"PARAMETER", "YES"}});
  database_.Insert("CUSTOM", {{"PROGRAM", "RP_FOLDER"}, {"PARAMETER_VALUE", "/srv/reports"}});
  database_.Insert("CUSTOM", {{"PROGRAM", "COMPID"}, {"PARAMETER", "OTHER"}});
  Call(CallArguments{});
  ASSERT_TRUE(shown_);
  EXPECT_EQ(shown_->context.clientProfile1, "EPAYSLIP");
  EXPECT_EQ(shown_->context.clientProfile1Value, "X");
  EXPECT_EQ(shown_->context.reportFolder, "/srv/reports");
  EXPECT_EQ(shown_->context.companyCode, "ACME");
  EXPECT_TRUE(shown_->generatePayslipVisible);
}

TEST_F(HostCallTest, GeneratePayslipIsHiddenWithoutBatchPayslip) {
  // Lower-case yes does not count. Paired with the test above, the button shows only when
  // BATCH_PAYSLIP's PARAMETER is YES.
  database_.Insert("CUSTOM", {{"PROGRAM", "BATCH_PAYSLIP"}, {"PARAMETER", "yes"}});
  Call(CallArguments{});
  ASSERT_TRUE(shown_);
  EXPECT_FALSE(shown_->generatePayslipVisible);
}

TEST_F(HostCallTest, MainWindowDataSetsReadWithTheirTablePasswords) {
  Call(CallArguments{}, [](TFormMain& main) {
    // These four tables are already open when the window shows. The rest stay closed until used,
    // and each must open and read its first record without throwing.
    for (db::Table* opened :
         {&main.TableQUERYHD, &main.TableQUERY, &main.TablePAYPARA1, &main.TableCUSTOM}) {
      EXPECT_TRUE(opened->Active()) << opened->Name();
    }
    for (db::Table* table :
         {&main.TablePGRP_HDR, &main.TablePgrp_trx, &main.TableLeaveSet, &main.TableCode,
          &main.TableCode1, &main.TableEXRATE, &main.TableEMP_PROS, &main.TableEMPMISC}) {
      SCOPED_TRACE(table->Name());
      EXPECT_FALSE(table->Active());
      EXPECT_NO_THROW({
        table->Open();
        table->First();
      });
    }
    EXPECT_EQ(main.adsqrySetting.Lookup("PAYSLIP", "PWD"), "");
  });
  ASSERT_TRUE(shown_);
}

TEST_F(HostCallTest, PayslipOpensTheDialogWithThePayslipDataModule) {
  bool dataModuleDuringDialog = false;
  // The dialog's driver samples DM_PaySlip() while the dialog is up. Afterwards it must be null
  // again, so the data module lives only for the dialog.
  ui_.drivers.Set("TRptParamPaySlip",
                  [&](ui::Form&) { dataModuleDuringDialog = data::DM_PaySlip() != nullptr; });
  Call(CallArguments{}, [](TFormMain& main) { Click(main, "Updateitem"); });
  EXPECT_TRUE(dataModuleDuringDialog);
  EXPECT_EQ(data::DM_PaySlip(), nullptr);
  EXPECT_EQ(ui_.Texts(Kind::kModal), (std::vector<std::string>{"TFormMain", "TRptParamPaySlip"}));
  EXPECT_TRUE(ui_.Texts(Kind::kError).empty());
}

TEST(HostCall, PayslipOnADatabaseWithoutLeaveSetupShowsTheErrorAndStays) {
  // The database is built without the LEAVESET table. One error naming LEAVESET must be recorded,
  // no payslip dialog may open and the main window must stay visible.
  payslip::testing::PayrollDatabase database(true, {"LEAVESET"});
  ui::ScriptedUi ui;
  ui::ScopedUi scoped(ui);
  bool stillShown = false;
  ui.drivers.Set("TFormMain", [&](ui::Form& form) {
    Click(dynamic_cast<TFormMain&>(form), "Updateitem");
    stillShown = form.Visible();
  });
  DLLFmPayForm(nullptr, 0, 0, 0, 0, " ", "", "ALL", nullptr, "", "ADMIN", 0, 0, 0, "ACME01", "",
               "ACME", 202406, 0, "Host Company", database.Path().c_str());
  EXPECT_TRUE(stillShown);
  const std::vector<std::string> errors = ui.Texts(ui::ScriptedUi::Kind::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("LEAVESET"), std::string::npos) << errors[0];
  EXPECT_EQ(ui.Texts(ui::ScriptedUi::Kind::kModal), std::vector<std::string>{"TFormMain"});
  EXPECT_EQ(data::DM_PaySlip(), nullptr);
}

TEST_F(HostCallTest, QueryButtonPopsUpTheQueryMenu) {
  Call(CallArguments{}, [](TFormMain& main) { Click(main, "QueryGntor"); });
  const std::vector<std::string> popups = ui_.Texts(Kind::kPopup);
  ASSERT_EQ(popups.size(), 1u);
  // rfind at position 0 is a prefix test: the popup text starts with the menu name, followed by
  // where it was shown.
  EXPECT_EQ(popups[0].rfind("PopupMenuQuery at ", 0), 0u);
}

TEST_F(HostCallTest, QueryExpertOpensTheQueryEditor) {
  Call(CallArguments{}, [](TFormMain& main) { Click(main, "QueryExpert1"); });
  EXPECT_EQ(ui_.Texts(Kind::kModal), (std::vector<std::string>{"TFormMain", "TFormQuery"}));
}

TEST_F(HostCallTest, QuerySelectionCancelledChangesNothing) {
  database_.Insert("QUERYHD", {{"CODE", "HIGHPAY"}, {"DESCRIPTION", "Salary above 3000"}});
  // No driver is set for the lookup dialog, which this test treats as a cancelled choice. The
  // host's ALL and single-space clause must then stay as passed.
  CallContext after;
  Call(CallArguments{}, [&](TFormMain& main) {
    Click(main, "Query");
    after = main.context;
  });
  EXPECT_EQ(ui_.Texts(Kind::kModal), (std::vector<std::string>{"TFormMain", "TwwLookupDialog"}));
  EXPECT_EQ(after.queryCode, "ALL");
  EXPECT_EQ(after.queryClause, " ");
}

TEST_F(HostCallTest, QuerySelectionWhoseConditionsCannotBeBuiltKeepsTheQueryInForce) {
  database_.Insert("QUERYHD", {{"CODE", "HIGHPAY"}, {"DESCRIPTION", "Salary above 3000"}});
  // VALUE lots is not a number for a TYPE N condition. The HIGHPAY clause then cannot be built,
  // which must raise one error and keep ALL in force.
  database_.Insert("QUERY", {{"CODE", "HIGHPAY"},
                             {"FIELDNO", "41"},
                             {"OP", ">"},
                             {"VALUE", "lots"},
                             {"TYPE", "N"},
                             {"FIELD", "NEW_SALARY"}});
  // Typing high and pressing OK selects the HIGHPAY header inserted above.
  ui_.drivers.Set("TwwLookupDialog", [](ui::Form& form) {
    form.SetControl("SearchEdit", "high");
    form.ClickControl("OKBtn");
  });
  CallContext after;
  std::string panel;
  Call(CallArguments{}, [&](TFormMain& main) {
    Click(main, "Query");
    after = main.context;
    // Panel 2 of the status bar must still name the query in force.
    panel = main.StatusBar1.panels[2].text;
  });
  EXPECT_EQ(ui_.Texts(Kind::kError).size(), 1u);
  EXPECT_EQ(after.queryCode, "ALL");
  EXPECT_EQ(after.queryClause, " ");
  EXPECT_EQ(panel, "Query : ALL");
}

}  // namespace
}  // namespace payslip::host
