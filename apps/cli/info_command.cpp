/*
 * Implements `payslip info`. It reads the module options and runs the module call with
 * PrintMainWindow as the action on the opened main window. That action prints titled sections:
 * main window state, call context and CUSTOM settings, plus the connection when a company form
 * exists. Each section lists name/value pairs with names padded to 20 columns. Most text values go
 * through Shown, so empty or blank-edged texts appear quoted.
 */
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "host/form_company.h"
#include "host/form_main.h"
#include "module_call.h"
#include "options.h"

namespace payslip::cli {
namespace {

constexpr const char* kHelp =
    "usage: payslip info --db PATH --user ID --period YYYYMM [host options] [--yes|--no]\n"
    "\n"
    "Opens the payslip module as the host would and shows the call context as its\n"
    "main window holds it: the host's values, the settings of the CUSTOM table, the\n"
    "company setup of the payroll year and the connection. Texts that begin or end\n"
    "with blanks, and empty texts, are shown in quotes.\n"
    "\n";

// Only spaces count as blanks. For example, "" prints as "" with quotes, " ABC" prints as " ABC"
// in quotes, and "ABC" is unchanged.
std::string Shown(const std::string& text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return "\"" + text + "\"";
  return text;
}

void PrintSection(const char* title,
                  const std::vector<std::pair<const char*, std::string>>& lines) {
  std::printf("%s\n", title);
  // %-20s pads the name to 20 columns. A longer name is not cut; it pushes its value to the right.
  for (const auto& [name, value] : lines) std::printf("  %-20s %s\n", name, value.c_str());
}

void PrintMainWindow(host::TFormMain& main) {
  const host::CallContext& c = main.context;
  // Joins the status panel texts with " | ", for example "P1 | P2", with no separator before the
  // first. The joined text is not passed through Shown.
  std::string panels;
  for (const ui::StatusPanel& panel : main.StatusBar1.panels) {
    panels += (panels.empty() ? "" : " | ") + panel.text;
  }
  PrintSection("Main window",
               {{"Caption", Shown(main.caption)},
                {"Status", panels},
                {"Generate Payslip", main.BtnGeneratePayslip.visible ? "shown" : "hidden"},
                {"EditUserid", Shown(main.EditUserid.Text())},
                {"EditPeriod", Shown(main.EditPeriod.Text())},
                {"EditCycle", Shown(main.EditCycle.Text())}});
  PrintSection("Call context", {{"UserId", Shown(c.userId)},
                                {"Period", Shown(c.period)},
                                {"PayrollYear", Shown(c.payrollYear)},
                                {"CycleCode", Shown(c.cycleCode)},
                                {"QueryCode", Shown(c.queryCode)},
                                {"QueryClause", Shown(c.queryClause)},
                                {"AccessClause", Shown(c.accessClause)},
                                {"ExtraClause", Shown(c.extraClause)},
                                {"HideOvertime", c.hideOvertime ? "yes" : "no"},
                                {"CompanyId", Shown(c.companyId)},
                                {"PayrollKind", Shown(c.payrollKind)},
                                {"CompanyCode", Shown(c.companyCode)},
                                {"HostClientCode", Shown(c.hostClientCode)},
                                {"CompanyName", Shown(c.companyName)},
                                {"DatabasePath", Shown(c.databasePath)},
                                {"HostFolder", Shown(c.hostFolder)},
                                {"LogoPath", Shown(c.logoPath)},
                                {"WatermarkPath", Shown(c.watermarkPath)}});
  PrintSection("Custom settings", {{"ReportFolder", Shown(c.reportFolder)},
                                   {"ClientProfile", Shown(c.clientProfile)},
                                   {"ClientProfile1", Shown(c.clientProfile1)},
                                   {"ClientProfile1Value", Shown(c.clientProfile1Value)},
                                   {"ClientProfile2", Shown(c.clientProfile2)},
                                   {"ClientProfile2Value", Shown(c.clientProfile2Value)},
                                   {"ClientProfile3", Shown(c.clientProfile3)},
                                   {"ClientProfile3Value", Shown(c.clientProfile3Value)},
                                   {"ClientProfile5", Shown(c.clientProfile5)},
                                   {"PayCode1", Shown(c.payCode1)},
                                   {"RemoteCompanyCode", Shown(c.remoteCompanyCode)},
                                   {"PdfNameKey", Shown(c.pdfNameKey)},
                                   {"PdfNameTemplate", Shown(c.pdfNameTemplate)},
                                   {"PasswordFormat", Shown(c.passwordFormat)}});
  // The connection section is printed only when FormCompany returns a form. Otherwise output ends
  // after the custom settings.
  if (host::TFormCompany* company = host::FormCompany()) {
    db::Connection& connection = company->AdsConnection1;
    PrintSection(
        "Connection",
        {{"Kind", connection.IsDictionary() ? "data dictionary" : "free tables"},
         {"DatabaseFile", connection.DatabaseFile()},
         {"ServerType", connection.ServerType()},
         {"CommunicationType",
          company->communicationType == host::CommunicationType::kTcpIp ? "TCP/IP" : "default"},
         {"LogoAlignment", Shown(company->LogoAlignment)},
         {"LogoPosition", Shown(company->LogoPosition)}});
  }
  // Flushes the printed sections before control returns to the runner.
  std::fflush(stdout);
}

}  // namespace

int RunInfo(const std::vector<std::string>& args) {
  // No options beyond the module's own. nullopt means the help was printed, so the status is 0.
  const std::optional<Options> options = ReadModuleOptions(args, kHelp);
  if (!options) return 0;
  ModuleCallRunner runner(ReadModuleCall(*options), ReadAnswerPolicy(*options));
  return runner.Run(PrintMainWindow);
}

}  // namespace payslip::cli
