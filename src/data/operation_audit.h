#pragma once

#include <functional>
#include <string>

namespace payslip::db {
class Connection;
class DataSet;
}  // namespace payslip::db
namespace payslip::os {
class Clock;
}

namespace payslip::data {

// The call's values an audit row records.
struct AuditContext {
  std::string userId;
  std::string period;
  // The call's default cycle, not the cycle chosen in a dialog.
  std::string cycleCode;
};

// How a written audit row reaches the disk: the connection's server type ("Local",
// "Remote", "Internet") and the flush of its written pages.
struct AuditFlush {
  std::string serverType;
  std::function<void()> flush;
};

// The flush of `connection` itself: its ServerType() and its backend's Flush().
AuditFlush ConnectionFlush(db::Connection& connection);

// Appends an audit row to `audit` (the open AUDITDET table) with USERID, PERIOD and
// CYCLE from `context`, DATE and TIME from `clock`, EMPCODE and OPERATION as given
// (TRNNO is numbered by the database), posts it, and on a "Local" server flushes
// the table to disk. Database errors pass through.
void OperationAudit(db::DataSet& audit, const AuditContext& context, const std::string& operation,
                    const std::string& employeeCode, const os::Clock& clock,
                    const AuditFlush& flush);
// The same with the flush of the audit table's own connection.
void OperationAudit(db::DataSet& audit, const AuditContext& context, const std::string& operation,
                    const std::string& employeeCode, const os::Clock& clock);

}  // namespace payslip::data
