/*
 * Builds the call's connection holder. The constructor reads the logo and communication settings
 * from the ini file and registers the object in the call scope's slot, remembering the previous
 * holder.
 */
#include "host/form_company.h"

#include "platform/os/host_folder.h"
#include "platform/os/ini_file.h"
#include "platform/ui/call_scope.h"

namespace payslip::host {
namespace {

// The connection holder of the running call.
TFormCompany*& current() { return ui::CallScope::Slot<TFormCompany>(); }

}  // namespace

TFormCompany::TFormCompany(const std::string& iniPath)
    : ui::Form("TFormCompany"), previous_(current()) {
  caption = "FormCompany";
  const os::IniFile ini(iniPath);
  LogoAlignment = ini.ReadString("SETTING", "ALIGNMENT");
  LogoPosition = ini.ReadString("SETTING", "POSITION");
  // Any other value, including a missing key, leaves kDefault.
  if (ini.ReadString("SETTING", "CommunicationType") == "TCPIP") {
    communicationType = CommunicationType::kTcpIp;
  }
  current() = this;
}

TFormCompany::~TFormCompany() {
  AdsConnection1.Close();
  // The previous holder is restored only while this one is still registered, so a later holder is
  // not displaced.
  if (current() == this) current() = previous_;
}

TFormCompany* FormCompany() { return current(); }

std::string HostIniPath() {
  const std::string folder = os::HostFolder();
  return folder + os::FindFileIgnoringCase(folder, "ORVIK.Ini");
}

}  // namespace payslip::host
