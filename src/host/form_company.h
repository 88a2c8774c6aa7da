#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/ui/form.h"

namespace payslip::host {

// How the database client reaches a database server.
enum class CommunicationType { kDefault, kTcpIp };

// The connection holder of a call (never shown): the one database connection and
// the logo settings of the host's ini file. Creating it reads the ini file;
// creating it makes it the module's connection holder until it goes.
class TFormCompany : public ui::Form {
 public:
  // Reads `iniPath` (ORVIK.Ini in the host folder); a missing file or key reads
  // as empty.
  explicit TFormCompany(const std::string& iniPath);
  ~TFormCompany() override;

  // Connect path, user name and password are set by the entry point.
  db::Connection AdsConnection1;
  // TCP/IP when the ini file's SETTING/CommunicationType is exactly "TCPIP".
  CommunicationType communicationType = CommunicationType::kDefault;
  // Date format of the database client settings.
  std::string dateFormat = "dd/MM/yyyy";

  // SETTING/ALIGNMENT: "CENTER" or "RIGHT" place the payslip's logo.
  std::string LogoAlignment;
  // SETTING/POSITION: the left position of a right-aligned logo.
  std::string LogoPosition;

 private:
  TFormCompany* previous_ = nullptr;
};

// The module's connection holder; nullptr outside a call.
TFormCompany* FormCompany();

// ORVIK.Ini in the host folder.
std::string HostIniPath();

}  // namespace payslip::host
