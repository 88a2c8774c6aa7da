// The payslip dialog's e-payslip buttons: Generate Payslip, Clear PaySlip and
// View Payslip Info, and the operation audit they write.
#include "data/operation_audit.h"
#include "host/call_context.h"
#include "platform/os/clock.h"
#include "run/epayslip_buttons.h"
#include "run/rpt_param_payslip.h"
#include "run/run_error.h"

namespace payslip::run {

// The Giro-date check comes before BuildLines and the audit, so a run it stops builds no lines and
// writes no audit entry.
void TRptParamPaySlip::BitBtnGenerateClick() {
  if (wwDBDateTimePicker1.Empty() && !wwCheckBoxMultiplePeriod.Checked()) {
    throw RunError("Please input the Giro date!");
  }
  BuildLines();
  // The entry records the range boxes as they stand, for example "Generate Internet Pay Advice
  // From Code :E001 To Code : E099".
  WriteOperationAudit("Generate Internet Pay Advice From Code :" + wwDBLookupComboDlg1.Value() +
                      " To Code : " + wwDBLookupComboDlg2.Value());
  GenerateElectronicPayslips(connection_, *this);
}

void TRptParamPaySlip::BitBtn4Click() { ClearInternetPayAdvice(connection_, *this); }

void TRptParamPaySlip::BitBtn5Click() { ViewInternetPayAdvice(connection_, *this); }

void TRptParamPaySlip::WriteOperationAudit(const std::string& text) {
  // The audit table is closed and reopened on every call, so a write never depends on it having
  // been left open by an earlier one.
  TableAuditHD.Close();
  TableAuditHD.Open();
  os::SystemClock clock;
  data::OperationAudit(TableAuditHD, {context_.userId, context_.period, context_.cycleCode}, text,
                       "", clock);
}

}  // namespace payslip::run
