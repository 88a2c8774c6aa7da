#pragma once

#include <functional>
#include <memory>
#include <string>

namespace payslip::db {
class Connection;
}
namespace payslip::host {
struct CallContext;
}

namespace payslip::epayslip {

// What the e-payslip room asks of the remote pay advice database of the profiles
// EPAYSLIP and TORVALE_NETWORK. The remote room implements it and installs its
// factory with SetRemotePayAdviceFactory; until then those profiles' runs store
// locally only and their clear and view say that the remote database is missing.
class RemotePayAdvice {
 public:
  virtual ~RemotePayAdvice() = default;
  // Publishes one employee's stored PDF. Reports its own errors (as error boxes of
  // its window) and never throws: an upload never ends the run. True when the PDF
  // was stored remotely.
  virtual bool Upload(const std::string& empNo, const std::string& period, const std::string& cycle,
                      const std::string& pdfFile) = 0;
  // The run has ended: disconnect and show the window with the lines it logged.
  virtual void Finish() = 0;
  // "Clear PaySlip" of a remote profile, on the remote copy: `payPeriodChoice` is
  // the dialog's pay period item text, `fromCode` and `toCode` its employee range.
  virtual void Clear(const std::string& payPeriodChoice, const std::string& fromCode,
                     const std::string& toCode) = 0;
  // "View Payslip Info" of a remote profile, on the remote copy.
  virtual void View() = 0;
};

// Makes the remote pay advice of one run or command; nullptr when it cannot.
using RemotePayAdviceFactory = std::function<std::unique_ptr<RemotePayAdvice>(
    db::Connection& connection, const host::CallContext& context)>;

// Installs (or, with an empty factory, removes) the remote pay advice maker.
void SetRemotePayAdviceFactory(RemotePayAdviceFactory factory);

// True for the profiles that publish to the remote database: ClientProfile1
// "EPAYSLIP" or "TORVALE_NETWORK", or ClientProfile "TORVALE_NETWORK".
bool IsRemoteProfile(const host::CallContext& context);

// The remote pay advice of the installed factory; nullptr without one.
std::unique_ptr<RemotePayAdvice> MakeRemotePayAdvice(db::Connection& connection,
                                                     const host::CallContext& context);

}  // namespace payslip::epayslip
