#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/call_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"

namespace payslip::db {
class DataSet;
class Query;
}  // namespace payslip::db

namespace payslip::os {
class Clock;
}
namespace payslip::report {
class Device;
}

namespace payslip::remote {

// One row of the remote view: an employee's stored pay advice of the period.
struct RemoteViewRow {
  std::string empNo;
  std::string empName;
  std::string cycle;
};

// The remote pay advice window: the second connection con1 to the remote pay advice
// database, the log memo Memo1, and the operations on the remote tables. Entry points
// for the hosts: Upload (one employee of an e-payslip run), RemoteClear and RemoteView
// (the dialog's "Clear PaySlip" and "View Payslip Info" for a remote profile), Purge
// (F10 in the dialog). Messages and questions go through ui::Ui(); errors are
// error boxes.
class TForm_UpdateRemoteDatabase : public ui::Form {
 public:
  // FormCreate: finds the remote path (see RemoteDatabasePath) and tries the
  // connection once; a failure shows its message + " Connection : " + the path, and
  // every later operation then fails at its own connect.
  TForm_UpdateRemoteDatabase(db::Connection& payroll, const host::CallContext& context);

  // The log lines of the window, starting with its design text "Memo1".
  std::vector<std::string> Memo1{"Memo1"};
  // Memo1 as the window shows it (set by ShowLog).
  ui::Label Memo1Text{*this, "Memo1Text"};
  // Shows upload progress: the parameter dialog's status label lbl1 when set.
  std::function<void(const std::string&)> lbl1;
  // The remote database; connected only during an operation.
  db::Connection con1;
  // Where the purge prints its log report ppReport1 (nullptr: the screen preview),
  // and the clock of its print date (nullptr: the machine's).
  report::Device* logReportDevice = nullptr;
  const os::Clock* logReportClock = nullptr;

  const std::string& RemotePath() const { return remotePath_; }

  // Uploads one employee (the run's employee data set positioned on it): the remote
  // EMPLOYEE row (a new one with a generated password), the local EMAIL and remote
  // INTPASS password records when missing, and the PDF into the remote TPAYSLIP row of
  // (employee, period, cycle). Errors are shown, never thrown. True when the PDF was
  // stored; the status label then says "Success.", otherwise "Failed.".
  bool Upload(db::DataSet& employee, const std::string& period, const std::string& pdfFile,
              const std::string& cycle);

  // The remote clear for the pay period choice `payPeriodChoice` (the dialog's item
  // text) of the user's employees (as the local clear selects them, with the call's
  // clauses) whose pay advice of the period is stored remotely; `fromCode` and `toCode`
  // are the dialog's employee range for the audit lines. Answers the number of
  // employees, or -1 when the question was not answered Yes.
  int RemoteClear(const std::string& payPeriodChoice, const std::string& fromCode,
                  const std::string& toCode);
  // The remote pay advice of the period of the user's employees, by name; the
  // caption becomes "Records : " + their number.
  std::vector<RemoteViewRow> RemoteView();
  // RemoteView shown in the lookup list (caption "Records : " + number), read-only.
  void ShowRemoteView();
  // The end of an e-payslip run: disconnects and shows the window modally with the
  // lines it logged.
  void ShowLog();
  // Removes remote pay advice older than the cutoff and employees without any since,
  // after the question "Purge data?"; false when not answered Yes. The log lines go to
  // Memo1 and to the payroll database's ERRORLOG of the user; at the end the log
  // report prints the user's ERRORLOG rows.
  bool Purge();

 private:
  void Connect();
  std::vector<std::string> UserEmployees();
  // Opens `view` on con1: the period's remote pay advice of `mine`, by name.
  void OpenRemoteView(db::Query& view, const std::set<std::string>& mine);

  db::Connection& payroll_;
  const host::CallContext& context_;
  std::string remotePath_;
};

// The parameter dialog's F10 for a purge profile (see IsPurgeProfile): asks "Delete
// Resigned staff?"; on Yes runs the purge in a window of its own, writes the audit line
// "Delete Resignee data." and answers the window's log lines (without "Memo1"); nullopt
// when a question was not answered Yes. Database errors pass through.
std::optional<std::vector<std::string>> PurgeResignedStaff(db::Connection& payroll,
                                                           const host::CallContext& context);

}  // namespace payslip::remote
