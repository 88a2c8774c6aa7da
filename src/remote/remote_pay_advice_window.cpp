#include "remote/remote_pay_advice_window.h"

#include <memory>

#include "data/table_access.h"
#include "epayslip/run_statements.h"
#include "platform/db/query.h"
#include "platform/ui/ui_services.h"
#include "run/preview_statements.h"

namespace payslip::remote {

RemotePayAdviceWindow::RemotePayAdviceWindow(db::Connection& payroll,
                                             const host::CallContext& context)
    : payroll_(payroll), context_(context), window_(payroll_, context_) {}

bool RemotePayAdviceWindow::Upload(const std::string& empNo, const std::string& period,
                                   const std::string& cycle, const std::string& pdfFile) {
  // The run's own main data set has moved on to the employees it prepares ahead:
  // the employee's lines are read again.
  db::Query employee(payroll_, "AdsQueryEmp");
  try {
    run::SetQueryLines(employee, epayslip::EmployeeLineQueryLines());
    data::EnableTablePassword(employee);
    employee.ParamByName("USERID").SetText(context_.userId);
    employee.ParamByName("EMP_NO").SetText(empNo);
    employee.Open();
    if (employee.IsEmpty()) {
      ui::Ui().ShowError("No payslip lines of employee " + empNo + " to upload");
      return false;
    }
  } catch (const std::exception& error) {
    ui::Ui().ShowError(std::string(error.what()) + "  Line 0");
    return false;
  }
  return window_.Upload(employee, period, pdfFile, cycle);
}

void RemotePayAdviceWindow::Finish() { window_.ShowLog(); }

void RemotePayAdviceWindow::Clear(const std::string& payPeriodChoice, const std::string& fromCode,
                                  const std::string& toCode) {
  window_.RemoteClear(payPeriodChoice, fromCode, toCode);
}

void RemotePayAdviceWindow::View() { window_.ShowRemoteView(); }

void InstallRemotePayAdvice() {
  epayslip::SetRemotePayAdviceFactory(
      [](db::Connection& payroll,
         const host::CallContext& context) -> std::unique_ptr<epayslip::RemotePayAdvice> {
        return std::make_unique<RemotePayAdviceWindow>(payroll, context);
      });
}

namespace {

// Every host of the module (command line, desktop, tests) gets the remote pay
// advice when the library is loaded.
[[maybe_unused]] const bool installed = (InstallRemotePayAdvice(), true);

}  // namespace

}  // namespace payslip::remote
