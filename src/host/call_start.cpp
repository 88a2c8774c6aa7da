/*
 * Runs one host call of the payslip module. The user id is checked and normalised, and the company
 * form's connection is reopened on the host's database path with the module login. The main
 * window's CallContext and edits are filled from the host arguments, then the window runs modally.
 * Afterwards the host's window handle is restored and the windows are released; any exception
 * becomes a DBPATH message instead of reaching the host.
 */
#include "host/call_start.h"

#include <exception>
#include <memory>
#include <optional>

#include "data/progress_window.h"
#include "host/application.h"
#include "host/form_company.h"
#include "host/form_main.h"
#include "host/user_id.h"
#include "platform/os/host_folder.h"
#include "platform/ui/ui_services.h"

namespace payslip::host {
namespace {

// The database login of the module.
constexpr const char* kDatabaseUser = "ORVIKPAY8";
constexpr const char* kDatabasePassword = "QOLDRAFENUX";

}  // namespace

void FillCallContext(TFormMain& main, const HostArguments& arguments,
                     const std::string& hostFolder) {
  CallContext& context = main.context;
  context.hostWindowHandle = arguments.hostWindow;
  context.databasePath = arguments.databasePath;

  context.hostFolder = hostFolder;
  context.logoPath = hostFolder;
  std::string companyCode = arguments.companyCode;
  // The multi-company id keeps logoPath as the bare host folder. Any other id with a code points
  // at IMAGE/<code>.JPG, and one without a code gets no logo.
  if (arguments.companyId == "COID") {
    companyCode = "MCO";
  } else if (!companyCode.empty()) {
    context.logoPath += "IMAGE/" + companyCode + ".JPG";
  } else {
    context.logoPath.clear();
  }
  if (arguments.userId == kPrivilegedUser) ui::Ui().ShowMessage("PATH " + context.logoPath);
  // Built even without a company code, which gives IMAGE/_WATERMARK.PNG.
  context.watermarkPath = hostFolder + "IMAGE/" + companyCode + "_WATERMARK.PNG";
  context.hideOvertime = arguments.hideOvertime == "HIDEOT";

  context.extraClause = arguments.extraClause;
  context.accessClause = arguments.accessClause;
  context.queryClause = arguments.queryClause;
  context.userId = arguments.userId;
  main.EditUserid.SetText(arguments.userId);
  main.EditPeriod.SetText(std::to_string(arguments.period));
  // The period is read back from the edit, so it is the host's number as decimal text.
  context.period = main.EditPeriod.Text();
  const std::string queryCode = arguments.queryCode.empty() ? "ALL" : arguments.queryCode;
  main.EditCycle.SetText(arguments.cycleFlag != 0 ? "M" : "E");
  context.cycleCode = main.EditCycle.Text();

  main.StatusBar1.panels[0].text = "Userid : " + context.userId;
  main.StatusBar1.panels[1].text = "Period : " + context.period;
  main.StatusBar1.panels[2].text = "Query : " + queryCode;

  context.hostClientCode = arguments.hostClientCode;
  context.companyName = arguments.companyName;
  context.queryCode = queryCode;
  context.companyId = arguments.companyId;
  context.companyCode = companyCode;
  if (context.userId == kPrivilegedUser) {
    ui::Ui().ShowMessage("DLL QUERY : " + context.queryClause);
  }
  // Runs after companyId was copied, so the casual payroll overrides it with COID.
  if (arguments.companyId == "CASUAL_COID") {
    context.payrollKind = "CASUAL";
    context.companyId = "COID";
  } else {
    context.payrollKind = arguments.companyId;
  }
}

void RunPayslipCall(const HostArguments& hostArguments) {
  // A user id that does not fit the USERID columns is refused, never cut: its rows
  // would be written partly under the cut id and partly under the whole one.
  if (std::optional<std::string> problem = UserIdProblem(hostArguments.userId)) {
    ui::Ui().ShowError(*problem);
    return;
  }
  HostArguments arguments = hostArguments;
  // Everything below sees only the normalised key, never the host's text.
  arguments.userId = UserIdKey(hostArguments.userId);
  try {
    ModuleApplication().EnsureHandle();
    // Released in the order main window, progress window, connection holder: the
    // reverse of the declarations below.
    std::unique_ptr<TFormCompany> formCompany;
    std::unique_ptr<data::TFormMsg> formMsg = std::make_unique<data::TFormMsg>();
    formCompany = std::make_unique<TFormCompany>(HostIniPath());

    db::Connection& connection = formCompany->AdsConnection1;
    // Closed first so that the new path and login take effect on Open.
    connection.Close();
    connection.connectPath = arguments.databasePath;
    connection.userName = kDatabaseUser;
    connection.password = kDatabasePassword;
    connection.Open();

    auto formMain = std::make_unique<TFormMain>(connection);
    FillCallContext(*formMain, arguments, os::HostFolder());
    formMain->ShowModal();

    // The host's handle is restored before the windows are destroyed.
    ModuleApplication().SetHandle(arguments.hostWindow);
    // The main window goes before the company form because it uses that form's connection.
    formMain.reset();
    formMsg.reset();
    formCompany.reset();
  } catch (const std::exception& error) {
    ui::Ui().ShowMessage(std::string("DBPATH : ") + error.what());
  } catch (...) {
    ui::Ui().ShowMessage("DBPATH : unknown error");
  }
}

}  // namespace payslip::host
