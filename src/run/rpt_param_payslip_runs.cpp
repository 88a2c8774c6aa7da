// The payslip dialog's run buttons and output folder. Both runs check their
// inputs and build the payslip lines; Preview then prints them through a report
// form made for the run (Generate Payslip: rpt_param_payslip_advice.cpp).
#include <memory>
#include <optional>
#include <string>

#include "data/custom_parameters.h"
#include "host/call_context.h"
#include "platform/os/host_folder.h"
#include "platform/ui/ui_services.h"
#include "report/form_payslip.h"
#include "run/preview_run.h"
#include "run/rpt_param_payslip.h"
#include "run/run_error.h"

namespace payslip::run {

void TRptParamPaySlip::sClick() {
  if (context_.payrollKind == "CASUAL") {
    if (wdbdtmpckrTermDataC1.Empty()) throw RunError("Please input the Casual payment From date!");
    if (wdbdtmpckrTermDataC2.Empty()) throw RunError("Please input the Casual payment To date!");
  }
  if (DBRadioGroupSort.ItemIndex() < 0) throw RunError("Please select the sort option!");
  if (TableCoSetup.Active()) TableCoSetup.Post();
  data::CustomParameterQuery setting(connection_, "adsqrySetting");
  if (setting.Lookup("PAYROLL", "OLD_PAYSLIP") != "Y" && wwDBDateTimePicker1.Empty() &&
      !wwCheckBoxMultiplePeriod.Checked()) {
    throw RunError("Please input the Giro date!");
  }
  BuildLines();
  // The form lives for this run only; leaving here by an error releases it too.
  auto form = std::make_unique<slip::TFormPayslip>(connection_, context_, PrintOptions(),
                                                   slip::HostPartsOfModule());
  form->ApplyDialogLayout();
  form->onButton1Click = [&] { PreviewRun(connection_, *this, *form).Run(); };
  form->Button1Click();
}

void TRptParamPaySlip::btnOutputClick() {
  std::optional<std::string> folder = ui::Ui().PickFolder("File Location", wwDbEdtLocation.Text());
  if (!folder) return;
  wwDbEdtLocation.SetText(os::WithTrailingSeparator(std::move(*folder)));
}

}  // namespace payslip::run
