/*
 * Tests that the main window's Payslip button opens the payslip parameter dialog, set up from the
 * call's arguments. OpenDialog registers a driver that copies what the open dialog shows into a
 * DialogView, then clicks the button through Call. The view is read only after the dialog has
 * closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/dm_payslip.h"
#include "host/host_call_fixture.h"
#include "host/module_forms.h"
#include "platform/ui/ui_services.h"
#include "run/rpt_param_payslip.h"

namespace payslip::host {
namespace {

using Kind = ui::ScriptedUi::Kind;

// What the dialog showed when the main window's Payslip button opened it.
struct DialogView {
  std::string caption;
  std::string selectedCycle;
  int payPeriod = -1;
  bool overtime = true;
  bool dataModules = false;
};

class PayslipButtonTest : public HostCallTest {
 protected:
  DialogView OpenDialog(const CallArguments& arguments) {
    DialogView view;
    // The driver runs while the dialog is modal, the only time the data modules and
    // RptParamPaySlip still refer to it. The last check of the first test shows the pointer is
    // cleared afterwards.
    ui_.drivers.Set("TRptParamPaySlip", [&](ui::Form& form) {
      auto& dialog = dynamic_cast<run::TRptParamPaySlip&>(form);
      view.caption = dialog.caption;
      view.selectedCycle = dialog.SelectedCycle;
      view.payPeriod = dialog.RadioGroup1.ItemIndex();
      view.overtime = dialog.chkSHOWOT.Checked();
      view.dataModules = data::DM_PaySlip() != nullptr && dialog.DataModuleEmp != nullptr &&
                         run::RptParamPaySlip() == &dialog;
    });
    Call(arguments,
         [](TFormMain& main) { ui::RunEvent([&] { main.ClickControl("Updateitem"); }); });
    return view;
  }
};

TEST_F(PayslipButtonTest, OpensThePayslipParameterDialogForTheCall) {
  // IS_OVERTIME is set, so the unchecked box shows that hideOvertime overrides the payroll
  // setting.
  database_.Insert("PAYPARA", {{"IS_OVERTIME", "T"}});
  CallArguments arguments;
  // cycleFlag 1 gives cycle "M" and pay period 0; without it, the second test gets "E" and 1.
  arguments.cycleFlag = 1;
  arguments.hideOvertime = "HIDEOT";
  const DialogView view = OpenDialog(arguments);
  EXPECT_EQ(view.caption, "Payslip Parameter 8/12/2021");
  EXPECT_EQ(view.selectedCycle, "M");
  EXPECT_EQ(view.payPeriod, 0);
  EXPECT_FALSE(view.overtime);
  EXPECT_TRUE(view.dataModules);
  EXPECT_EQ(ui_.Texts(Kind::kModal), (std::vector<std::string>{"TFormMain", "TRptParamPaySlip"}));
  EXPECT_TRUE(ui_.Texts(Kind::kError).empty());
  EXPECT_EQ(run::RptParamPaySlip(), nullptr);
}

TEST_F(PayslipButtonTest, CasualCompanyGetsTheCompanyVersion) {
  CallArguments arguments;
  arguments.companyId = "CASUAL_COID";
  const DialogView view = OpenDialog(arguments);
  EXPECT_EQ(view.caption, "Payslip Dialog CO version 8/12/2021");
  EXPECT_EQ(view.selectedCycle, "E");
  EXPECT_EQ(view.payPeriod, 1);
}

}  // namespace
}  // namespace payslip::host
