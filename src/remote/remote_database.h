#pragma once

#include <string>
#include <string_view>

#include "data/custom_settings.h"

namespace payslip::db {
class Connection;
}

namespace payslip::remote {

// A remote profile publishes internet pay advice to the remote pay advice database:
// ClientProfile1 "EPAYSLIP" or "TORVALE_NETWORK", or ClientProfile "TORVALE_NETWORK".
bool IsRemoteProfile(const data::CustomSettings& settings);
// The purge of the remote database is offered only to ClientProfile1 or ClientProfile
// "TORVALE_NETWORK".
bool IsPurgeProfile(const data::CustomSettings& settings);

// The connect path of the remote pay advice database: the custom parameter
// REMOTESERVER/DBPATH of `payroll` when not blank, else the value REMOTE_DIR of section
// PATH of "ORVIK.ini" in `hostFolder` followed by `companyId`.
std::string RemoteDatabasePath(db::Connection& payroll, const std::string& hostFolder,
                               const std::string& companyId);

// Opens `remote` on the remote pay advice database at `path` (an embedded database or
// a server one). Nothing is ever created: a missing database, and one without the
// tables EMPLOYEE, INTPASS and TPAYSLIP, is a DbError saying so.
void OpenRemoteDatabase(db::Connection& remote, const std::string& path);

// The purge's cutoff period "YYYYMM": 18 months before `period` ("202406" gives
// "202212", "202401" gives "202207").
std::string PurgeCutoff(std::string_view period);

}  // namespace payslip::remote
