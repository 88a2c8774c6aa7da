/*
 * Turns the parsed command line into the arguments of the module's entry point DLLFmPayForm and
 * runs that call under a headless UI. ReadModuleOptions parses the words; ReadModuleCall and
 * ReadAnswerPolicy turn the options into a ModuleCall and an answer policy. ModuleCallRunner::Run
 * installs its HeadlessUi, calls CallModule and reports the outcome. Form drivers registered with
 * SetDriver run while the module shows forms. They share drivenWrongly_ and mainWindowShown_ with
 * Run, which reads them only after the module returns.
 */
#include "module_call.h"

#include <cctype>

#include "host/entry_points.h"
#include "host/form_main.h"
#include "host/lookup_dialog.h"
#include "platform/db/field.h"
#include "platform/ui/interrupt.h"
#include "platform/ui/page_control.h"
#include "platform/ui/ui_error.h"
#include "platform/ui/ui_services.h"

namespace payslip::cli {
namespace {

// Stands for the desktop host's main window handle.
int hostWindow = 0;

// Each pointer aims into the optional's own string, so it stays valid only while the ModuleCall it
// came from lives and is unchanged.
const char* Pointer(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

}  // namespace

// The arguments go in the entry point's order, not the struct's: period and cycleFlag sit between
// companyCode and companyName, and the literal zeros are passed as they stand in every call.
void CallModule(const ModuleCall& call, void* hostWindow) {
  DLLFmPayForm(hostWindow, 0, 0, 0, 0, Pointer(call.queryClause), Pointer(call.accessClause),
               Pointer(call.queryCode), Pointer(call.hideOvertime), Pointer(call.extraClause),
               Pointer(call.userId), 0, 0, 0, Pointer(call.companyId), Pointer(call.hostClientCode),
               Pointer(call.companyCode), call.period, call.cycleFlag, Pointer(call.companyName),
               Pointer(call.databasePath));
}

int ReadPeriod(const Options& options) {
  const std::optional<std::string> text = options.Value("period");
  if (!text) throw UsageError("option --period is required");
  // A period counts only when it has exactly six characters, all decimal digits; the cast keeps
  // isdigit defined for negative chars. std::stoi runs only after that check, so it cannot throw
  // here. Example: "202406" gives month 6 and returns 202406, while "202413" and "20246" are
  // rejected.
  bool digits = text->size() == 6;
  for (char c : *text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  const int month = digits ? std::stoi(text->substr(4)) : 0;
  if (!digits || month < 1 || month > 12) {
    throw UsageError("option --period needs a period YYYYMM, not '" + *text + "'");
  }
  return std::stoi(*text);
}

std::vector<std::string> ModuleValuedOptions() {
  return {"db",           "user",          "period",           "query-code",
          "query-clause", "access-clause", "extra-clause",     "company-id",
          "company-code", "company-name",  "host-client-code", "query-selection"};
}

std::vector<std::string> ModuleFlagOptions() {
  return {"mid-month", "hide-ot", "yes", "no", "help"};
}

std::optional<Options> ReadModuleOptions(const std::vector<std::string>& args, const char* help,
                                         const std::vector<std::string>& valued,
                                         const std::vector<std::string>& flags,
                                         bool takesArguments) {
  // The module's own options come first and the command's are appended, so every module command
  // accepts the host options without declaring them.
  std::vector<std::string> allValued = ModuleValuedOptions();
  allValued.insert(allValued.end(), valued.begin(), valued.end());
  std::vector<std::string> allFlags = ModuleFlagOptions();
  allFlags.insert(allFlags.end(), flags.begin(), flags.end());
  Options options(args, allValued, allFlags);
  // Help is tested after parsing, so an unknown option is still reported instead of help. A
  // missing --db, --user or --period does not stop help, because ReadModuleCall has not run yet.
  if (options.Has("help")) {
    std::fputs(help, stdout);
    std::fputs(kModuleOptionsHelp, stdout);
    return std::nullopt;
  }
  if (!takesArguments && !options.Positional().empty()) {
    throw UsageError("unexpected argument '" + options.Positional().front() + "'");
  }
  return options;
}

const char* const kModuleOptionsHelp =
    "  --db PATH                the payroll database: a data-dictionary file (.add), a\n"
    "                           folder of free tables, or postgresql://HOST/DBNAME\n"
    "  --user ID                the logged-on user\n"
    "  --period YYYYMM          the pay period\n"
    "  --mid-month              mid month is the default pay cycle (end month otherwise)\n"
    "  --query-code CODE        the employee query in force (ALL when not given)\n"
    "  --query-clause TEXT      its selection condition (\" and (...)\")\n"
    "  --access-clause TEXT     the employees the user may see (\"and ...\")\n"
    "  --extra-clause TEXT      a further condition of transaction selections\n"
    "  --hide-ot                clear the overtime and basic salary print options\n"
    "  --company-id ID          COID (multi-company), CASUAL_COID (casual payroll) or an id\n"
    "  --host-client-code CODE  the host's client code\n"
    "  --company-code CODE      base name of the company's pictures\n"
    "  --company-name NAME      company name unless the company setup names it\n"
    "  --query-selection CODE   pick the stored query CODE in the main window's Query\n"
    "                           Selection before the command runs\n"
    "  --yes | --no             the answer to every question (default --no)\n";

ModuleCall ReadModuleCall(const Options& options) {
  ModuleCall call;
  // The required options are checked in the order --db, --user, --period, so only the first
  // missing one is named.
  call.databasePath = options.Value("db");
  if (!call.databasePath) throw UsageError("option --db is required");
  call.userId = options.Value("user");
  if (!call.userId) throw UsageError("option --user is required");
  call.period = ReadPeriod(options);
  call.cycleFlag = options.Has("mid-month") ? 1 : 0;
  call.queryCode = options.Value("query-code");
  call.queryClause = options.Value("query-clause");
  call.accessClause = options.Value("access-clause");
  call.extraClause = options.Value("extra-clause");
  // hideOvertime is the text "HIDEOT" when the flag is given and stays null otherwise.
  if (options.Has("hide-ot")) call.hideOvertime = "HIDEOT";
  call.companyId = options.Value("company-id");
  call.hostClientCode = options.Value("host-client-code");
  call.companyCode = options.Value("company-code");
  call.companyName = options.Value("company-name");
  call.querySelection = options.Value("query-selection");
  return call;
}

ui::AnswerPolicy ReadAnswerPolicy(const Options& options) {
  if (options.Has("yes") && options.Has("no")) {
    throw UsageError("options --yes and --no exclude each other");
  }
  return options.Has("yes") ? ui::AnswerPolicy::kYes : ui::AnswerPolicy::kNo;
}

void SetControlAsPerson(ui::Form& form, const std::string& name, const std::string& value) {
  std::vector<ui::TabSheet*> pages;
  // Walks from the control's parent outward, collecting every enclosing tab sheet, innermost
  // first.
  for (ui::Control* at = form.ControlByName(name).parent; at != nullptr; at = at->parent) {
    if (at->Kind() == ui::ControlKind::kTabSheet) pages.push_back(static_cast<ui::TabSheet*>(at));
  }
  // Activates the pages outermost first, because an inner page control on an inactive outer page
  // cannot be reached until the outer tab is chosen. A page is selected by setting its page
  // control to the sheet's name, the same way any control is set.
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
    if (!(*page)->Active()) form.SetControl((*page)->GetPageControl().Name(), (*page)->Name());
  }
  form.SetControl(name, value);
}

ModuleCallRunner::ModuleCallRunner(ModuleCall call, ui::AnswerPolicy policy)
    : call_(std::move(call)), ui_(policy) {}

void ModuleCallRunner::SetDriver(const std::string& formName,
                                 std::function<void(ui::Form&)> driver) {
  // The first UiError is kept in drivenWrongly_ instead of propagating through the module's code.
  // Every later showing of any form driven through SetDriver then returns at once without acting,
  // and Run turns the message into a UsageError after the module returns.
  ui_.drivers.Set(formName, [this, driver = std::move(driver)](ui::Form& form) {
    if (drivenWrongly_) return;
    try {
      driver(form);
    } catch (const ui::UiError& error) {
      drivenWrongly_ = error.what();
    }
  });
}

int ModuleCallRunner::Run(std::function<void(host::TFormMain&)> mainWindow) {
  SetDriver("TFormMain", [this, mainWindow = std::move(mainWindow)](ui::Form& form) {
    // Set before Query Selection, so a failed selection still counts as the main window having
    // been shown; the exit status then depends on the error count.
    mainWindowShown_ = true;
    // dynamic_cast on a reference throws std::bad_cast if the form shown under this name is not a
    // TFormMain.
    auto& main = dynamic_cast<host::TFormMain&>(form);
    if (call_.querySelection && !SelectQuery(main, *call_.querySelection)) return;
    if (mainWindow) mainWindow(main);
  });
  // The UI stays installed and the interrupt handler stays in place for the whole module call;
  // both end when Run returns or throws.
  ui::ScopedUi scoped(ui_);
  ui::InterruptHandler interrupts;
  CallModule(call_, &hostWindow);
  if (drivenWrongly_) throw UsageError(*drivenWrongly_);
  // Example: the main window shown and one error box raised gives ErrorCount 1, so status 1; a
  // main window never shown also gives 1.
  return mainWindowShown_ && ui_.ErrorCount() == 0 ? 0 : 1;
}

bool ModuleCallRunner::SelectQuery(host::TFormMain& main, const std::string& code) {
  bool offered = false;
  // A temporary driver for the lookup dialog: it types the code, then clicks OK only when the
  // current row's CODE equals the code exactly, and Cancel otherwise.
  ui_.drivers.Set("TwwLookupDialog", [&](ui::Form& form) {
    // Typing the code moves the lookup to the first code it begins; only the code
    // itself is taken.
    form.SetControl("SearchEdit", code);
    db::DataSet* codes = dynamic_cast<host::TwwLookupDialog&>(form).Grid1.dataSet;
    // Example: typing "AB" when only "ABC" exists lands on "ABC", so offered stays false and
    // Cancel is clicked.
    offered = codes != nullptr && !codes->IsEmpty() && codes->FieldByName("CODE").AsText() == code;
    form.ClickControl(offered ? "OKBtn" : "CancelBtn");
  });
  // The count taken before the click separates error boxes caused by this selection from earlier
  // ones.
  const int errors = ui_.ErrorCount();
  ui::RunEvent([&] { main.ClickControl("Query"); });
  // Removed right after the click so later showings of the lookup are not answered with this code.
  ui_.drivers.Remove("TwwLookupDialog");
  // An unlisted code with no error box becomes a UiError; thrown inside the main window's driver,
  // it is kept by SetDriver and reported by Run as a UsageError.
  if (!offered && ui_.ErrorCount() == errors) {
    throw ui::UiError("Query Selection Lookup does not list the query code '" + code + "'");
  }
  return ui_.ErrorCount() == errors;
}

std::vector<std::pair<std::string, std::string>> ControlSettings(const Options& options) {
  std::vector<std::pair<std::string, std::string>> settings;
  for (const std::string& text : options.Values("set")) {
    // Splits at the first '=': "A=B=C" gives control "A" and value "B=C", and "A=" gives an empty
    // value, while "=5" and "A" are rejected.
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError("--set needs CONTROL=VALUE, not '" + text + "'");
    }
    settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
  }
  return settings;
}

}  // namespace payslip::cli
