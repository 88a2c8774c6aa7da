// What the payslip dialog's e-payslip buttons do (declared in run/epayslip_buttons.h).
#include <memory>

#include "epayslip/epayslip_error.h"
#include "epayslip/epayslip_run.h"
#include "epayslip/pay_advice.h"
#include "epayslip/remote_pay_advice.h"
#include "host/call_context.h"
#include "host/lookup_dialog.h"
#include "platform/db/query.h"
#include "platform/ui/ui_services.h"
#include "report/form_payslip.h"
#include "run/epayslip_buttons.h"
#include "run/rpt_param_payslip.h"
#include "util/number_format.h"

namespace payslip::run {
namespace {

// Copies the user, period and the query, access and extra clauses of the call context; the pay
// advice functions filter by these.
epayslip::PayAdviceScope ScopeOf(const TRptParamPaySlip& dialog) {
  const host::CallContext& context = dialog.Context();
  return {context.userId, context.period, context.queryClause, context.accessClause,
          context.extraClause};
}

// The remote copy of a remote profile; an error when the remote database is not
// part of this module.
std::unique_ptr<epayslip::RemotePayAdvice> RemoteOf(db::Connection& connection,
                                                    const TRptParamPaySlip& dialog) {
  // A null result means the remote store is not available; it is turned into an error the person
  // sees.
  std::unique_ptr<epayslip::RemotePayAdvice> remote =
      epayslip::MakeRemotePayAdvice(connection, dialog.Context());
  if (!remote) {
    throw epayslip::EPayslipError(
        "The remote pay advice database is not available in this version of the payslip "
        "module");
  }
  return remote;
}

}  // namespace

void GenerateElectronicPayslips(db::Connection& connection, TRptParamPaySlip& dialog) {
  // The form lives for this run only; leaving here by an error releases it too.
  auto form = std::make_unique<slip::TFormPayslip>(
      connection, dialog.Context(), dialog.PrintOptions(), slip::HostPartsOfModule());
  form->ApplyDialogLayout();
  epayslip::EPayslipRunSettings settings;
  // Audit text from the run goes to the dialog's operation audit.
  settings.audit = [&dialog](const std::string& text) { dialog.WriteOperationAudit(text); };
  // The run is started through the form's button handler; the handler holds the locals by
  // reference, so it must not run after this function returns.
  form->onButton2Click = [&] { epayslip::EPayslipRun(connection, dialog, *form, settings).Run(); };
  form->Button2Click();
}

void ClearInternetPayAdvice(db::Connection& connection, TRptParamPaySlip& dialog) {
  // Declining the prompt leaves everything untouched.
  if (!ui::Ui().Confirm("Delete Pay slip?")) return;
  const int choice = dialog.RadioGroup1.ItemIndex();
  // With no item selected (index -1) the pay period is empty.
  const std::string payPeriod =
      choice >= 0 ? dialog.RadioGroup1.items[static_cast<std::size_t>(choice)] : std::string();
  if (epayslip::IsRemoteProfile(dialog.Context())) {
    // Under a remote profile the remote copy clears by the raw pay period and the from and to
    // codes; no audit lines or count message are written here.
    RemoteOf(connection, dialog)
        ->Clear(payPeriod, dialog.wwDBLookupComboDlg1.Value(), dialog.wwDBLookupComboDlg2.Value());
    return;
  }
  // The local table is cleared by the cycle derived from the pay period.
  const std::string cycle = epayslip::CycleOfPayPeriod(payPeriod);
  dialog.WriteOperationAudit(
      "Clear Internet Pay Advice From Code :" + dialog.wwDBLookupComboDlg1.Value() +
      " To Code : " + dialog.wwDBLookupComboDlg2.Value());
  const int deleted = epayslip::ClearPayAdvice(connection, ScopeOf(dialog), cycle);
  // The count is shown with two decimals: 12 deletions show as "12.00".
  const std::string count = util::FormatFloat("0.00", deleted * 1.0);
  ui::Ui().ShowMessage(
      "You have selected the option to clear the Internet Pay Advice. Total count : " + count);
  dialog.WriteOperationAudit("Clear payslip completed. Total count : " + count);
}

void ViewInternetPayAdvice(db::Connection& connection, TRptParamPaySlip& dialog) {
  if (epayslip::IsRemoteProfile(dialog.Context())) {
    RemoteOf(connection, dialog)->View();
    return;
  }
  db::Query rows(connection, "AdsQueryView");
  epayslip::OpenPayAdviceList(rows, ScopeOf(dialog));
  host::TwwLookupDialog list(rows, "Lookup",
                             {{"EMP_NO", "EMP_NO", 10, true, {}},
                              {"EMP_NAME", "EMP_NAME", 40, true, {}},
                              {"CYCLE", "CYCLE", 5, true, {}}});
  // The list only shows employee number, name and cycle; nothing can be edited.
  list.Grid1.readOnly = true;
  list.Execute();
}

}  // namespace payslip::run
