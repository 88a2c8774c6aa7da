/*
 * Holds the rules shared by the remote operations: which settings profiles use the remote
 * database, where it lives, how it is opened and checked, and the purge cutoff.
 */
#include "remote/remote_database.h"

#include <cstdio>

#include "data/custom_parameters.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/os/ini_file.h"

namespace payslip::remote {
namespace {

// Strips only spaces and tabs from both ends, so a parameter value made of blanks counts as empty.
std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

bool IsRemoteProfile(const data::CustomSettings& settings) {
  return settings.clientProfile1 == "EPAYSLIP" || settings.clientProfile1 == "TORVALE_NETWORK" ||
         settings.clientProfile == "TORVALE_NETWORK";
}

bool IsPurgeProfile(const data::CustomSettings& settings) {
  return settings.clientProfile1 == "TORVALE_NETWORK" ||
         settings.clientProfile == "TORVALE_NETWORK";
}

std::string RemoteDatabasePath(db::Connection& payroll, const std::string& hostFolder,
                               const std::string& companyId) {
  data::CustomParameterQuery setting(payroll, "adsqryRemote");
  std::string path = Trimmed(setting.Lookup("REMOTESERVER", "DBPATH"));
  if (!path.empty()) return path;
  // The folder, file name and company id are joined without separators: REMOTE_DIR "/data/remote/"
  // with company "01" gives "/data/remote/01".
  const os::IniFile ini(hostFolder + "ORVIK.ini");
  return ini.ReadString("PATH", "REMOTE_DIR") + companyId;
}

void OpenRemoteDatabase(db::Connection& remote, const std::string& path) {
  remote.Close();
  remote.connectPath = path;
  remote.Open();
  // A missing table closes the connection before the error, so a failed check does not leave
  // remote open.
  for (const char* table : {"EMPLOYEE", "INTPASS", "TPAYSLIP"}) {
    if (!remote.TableExists(table)) {
      remote.Close();
      throw db::DbError(path + " is not a remote pay advice database: it has no table " + table);
    }
  }
}

std::string PurgeCutoff(std::string_view period) {
  // Fewer than six characters are refused here; non-digits in the first six make std::stoi throw.
  if (period.size() < 6) throw db::DbError("Not a period: " + std::string(period));
  int year = std::stoi(std::string(period.substr(0, 4)));
  // Subtracting 18 can leave the month at zero or below, and each loop pass moves back one year:
  // "202412" gives -6, then month 6 of 2023, so "202306".
  int month = std::stoi(std::string(period.substr(4, 2))) - 18;
  while (month < 1) {
    month += 12;
    --year;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d", year, month);
  return text;
}

}  // namespace payslip::remote
