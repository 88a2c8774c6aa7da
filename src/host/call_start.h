#pragma once

#include <string>

#include "host/call_context.h"

namespace payslip::host {

class TFormMain;

// The host's arguments of one call as text (null pointers already read as empty).
struct HostArguments {
  WindowHandle hostWindow = nullptr;
  std::string queryClause;
  std::string accessClause;
  std::string queryCode;
  std::string hideOvertime;
  std::string extraClause;
  std::string userId;
  std::string companyId;
  std::string hostClientCode;
  std::string companyCode;
  int period = 0;
  int cycleFlag = 0;
  std::string companyName;
  std::string databasePath;
};

// The privileged user id: it sees the connect path and the SQL texts.
inline constexpr const char* kPrivilegedUser = "WOLFRAMZ";

// Start-up steps 5 to 16: fills the main window's call context, its invisible
// edits and status panels from the host's arguments, showing the privileged
// user's messages.
void FillCallContext(TFormMain& main, const HostArguments& arguments,
                     const std::string& hostFolder);

// The whole call: steps 1 to 18, with "DBPATH : " for any failure. The user id is
// taken without trailing blanks; one longer than the USERID columns is refused with
// an error box before anything opens.
void RunPayslipCall(const HostArguments& arguments);

}  // namespace payslip::host
