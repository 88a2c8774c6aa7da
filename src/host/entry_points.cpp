/*
 * Exports the host's payslip entry. DLLFmPayForm copies the host's C arguments into a
 * HostArguments record, turning null text pointers into empty strings. It then runs the whole call
 * inside a CallScope, so every window and data module the call creates is released when that scope
 * ends. Any exception is caught here, so none reaches the host. DLLInitProc does nothing.
 */
#include "host/entry_points.h"

#include <string>

#include "host/call_start.h"
#include "platform/ui/call_scope.h"

namespace {

// A std::string cannot be built from a null pointer, so null is answered with an empty string
// instead.
std::string TextOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

extern "C" {

// The unnamed 32-bit arguments are never read; period and cycleFlag are the only numbers copied.
void PAYSLIP_STDCALL DLLFmPayForm(void* hostWindow, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t, const char* queryClause, const char* accessClause,
                                  const char* queryCode, const char* hideOvertime,
                                  const char* extraClause, const char* userId, std::int32_t,
                                  std::int32_t, std::int32_t, const char* companyId,
                                  const char* hostClientCode, const char* companyCode,
                                  std::int32_t period, std::int32_t cycleFlag,
                                  const char* companyName, const char* databasePath) {
  payslip::host::HostArguments arguments;
  arguments.hostWindow = hostWindow;
  arguments.queryClause = TextOf(queryClause);
  arguments.accessClause = TextOf(accessClause);
  arguments.queryCode = TextOf(queryCode);
  arguments.hideOvertime = TextOf(hideOvertime);
  arguments.extraClause = TextOf(extraClause);
  arguments.userId = TextOf(userId);
  arguments.companyId = TextOf(companyId);
  arguments.hostClientCode = TextOf(hostClientCode);
  arguments.companyCode = TextOf(companyCode);
  arguments.period = period;
  arguments.cycleFlag = cycleFlag;
  arguments.companyName = TextOf(companyName);
  arguments.databasePath = TextOf(databasePath);
  try {
    // Every window and data module of this call is reached through it, and ends with it.
    payslip::ui::CallScope call;
    payslip::host::RunPayslipCall(arguments);
  } catch (...) {
    // Guarded: the host cannot take an exception; RunPayslipCall has shown its own.
  }
}

void PAYSLIP_STDCALL DLLInitProc(std::int32_t, std::int32_t) {}

}  // extern "C"
