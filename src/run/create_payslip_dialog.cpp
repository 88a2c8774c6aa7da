/*
 * Builds the payslip dialog from the main window's connection and call context, and hands
 * ownership to the caller.
 */
#include "host/form_main.h"
#include "host/module_forms.h"
#include "run/rpt_param_payslip.h"

namespace payslip::host {

std::unique_ptr<ui::Form> CreatePayslipDialog(TFormMain& main) {
  return std::make_unique<run::TRptParamPaySlip>(main.Connection(), main.context);
}

}  // namespace payslip::host
