#pragma once

#include <string>

#include "epayslip/remote_pay_advice.h"
#include "host/call_context.h"
#include "remote/form_update_remote_database.h"

namespace payslip::remote {

// The e-payslip room's remote pay advice over the window TForm_UpdateRemoteDatabase:
// one window per run or command, created (and connected once) with it.
class RemotePayAdviceWindow : public epayslip::RemotePayAdvice {
 public:
  // REQUIRES: `payroll` outlives this object; `context` is copied.
  RemotePayAdviceWindow(db::Connection& payroll, const host::CallContext& context);

  // Uploads with the employee's payslip lines of the user (the run's main data set)
  // as the employee data set; errors are error boxes.
  bool Upload(const std::string& empNo, const std::string& period, const std::string& cycle,
              const std::string& pdfFile) override;
  void Finish() override;
  void Clear(const std::string& payPeriodChoice, const std::string& fromCode,
             const std::string& toCode) override;
  void View() override;

  TForm_UpdateRemoteDatabase& Window() { return window_; }

 private:
  db::Connection& payroll_;
  host::CallContext context_;
  TForm_UpdateRemoteDatabase window_;
};

// Installs RemotePayAdviceWindow as the e-payslip room's remote pay advice. Done when
// the module is loaded; tests that removed it put it back with this.
void InstallRemotePayAdvice();

}  // namespace payslip::remote
