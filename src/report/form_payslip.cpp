#include "report/form_payslip.h"

namespace payslip::slip {

TFormPayslip::TFormPayslip(db::Connection& connection, const host::CallContext& context,
                           const PayslipPrintOptions& options, PayslipHostParts hostParts)
    : PayslipDataSets(connection),
      Context(context),
      Options(options),
      HostParts(hostParts),
      connection_(connection) {}

TFormPayslip::~TFormPayslip() = default;

void TFormPayslip::Button1Click() {
  if (onButton1Click) onButton1Click();
}

void TFormPayslip::Button2Click() {
  if (onButton2Click) onButton2Click();
}

}  // namespace payslip::slip
