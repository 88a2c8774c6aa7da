/*
 * Writes audit rows and pushes them to disk on local servers. The five-argument OperationAudit
 * derives its flush from the audit table's own connection. ConnectionFlush captures the connection
 * by reference, so an AuditFlush must not outlive its connection.
 */
#include "data/operation_audit.h"

#include "platform/db/connection.h"
#include "platform/db/data_set.h"
#include "platform/os/clock.h"

namespace payslip::data {

AuditFlush ConnectionFlush(db::Connection& connection) {
  return {connection.ServerType(), [&connection] { connection.Db().Flush(); }};
}

void OperationAudit(db::DataSet& audit, const AuditContext& context, const std::string& operation,
                    const std::string& employeeCode, const os::Clock& clock,
                    const AuditFlush& flush) {
  // A single reading gives DATE and TIME from the same instant.
  const os::LocalDateTime now = clock.Now();
  audit.Append();
  audit.FieldByName("USERID").SetText(context.userId);
  audit.FieldByName("DATE").SetDate(now.date);
  audit.FieldByName("TIME").SetTime(now.time);
  audit.FieldByName("EMPCODE").SetText(employeeCode);
  audit.FieldByName("OPERATION").SetText(operation);
  audit.FieldByName("PERIOD").SetText(context.period);
  audit.FieldByName("CYCLE").SetText(context.cycleCode);
  audit.Post();
  // A local server keeps written pages in its own buffers; the audit row must
  // survive a crash of the workstation that wrote it.
  if (flush.serverType == "Local" && flush.flush) flush.flush();
}

void OperationAudit(db::DataSet& audit, const AuditContext& context, const std::string& operation,
                    const std::string& employeeCode, const os::Clock& clock) {
  OperationAudit(audit, context, operation, employeeCode, clock,
                 ConnectionFlush(audit.GetConnection()));
}

}  // namespace payslip::data
