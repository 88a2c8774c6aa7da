/*
 * Wires the payslip form to its report. The two tables below map each handler's name to its member
 * function. The constructor attaches the pipelines and copies those names into the report's
 * handler tables. It then lets the report bind components by name, rebinds the code-description
 * fields so they see which component asked, and runs FormCreate. The rest are small readers of the
 * current payslip line and the company setup row, a once-per-group message, and month helpers the
 * handlers share.
 */
#include "report/form_payslip.h"

#include <map>

#include "host/form_company.h"
#include "host/form_main.h"
#include "platform/db/connection.h"
#include "platform/db/data_set.h"
#include "platform/ui/ui_services.h"
#include "util/calendar.h"

namespace payslip::slip {

namespace {

using TextHandler = void (TFormPayslip::*)(std::string&);
using NotifyHandler = void (TFormPayslip::*)();

// Every published handler under the name templates bind it by.
const std::map<std::string, TextHandler>& TextHandlers() {
  // Built once on first use as a function-local static. The macro stringizes each member name, so
  // every key is the method's own name. Because the value type is TextHandler, the overloaded
  // ppDBTextDEPTGetText and ppDBTextOccpGetText resolve here to their one-argument forms.
  static const std::map<std::string, TextHandler> handlers = {
#define PAYSLIP_TEXT(name) {#name, &TFormPayslip::name}
      PAYSLIP_TEXT(ppLabel9GetText),
      PAYSLIP_TEXT(ppLabel13GetText),
      PAYSLIP_TEXT(ppLabelNRICGetText),
      PAYSLIP_TEXT(ppDBTextNRICGetText),
      PAYSLIP_TEXT(ppDBTextDEPTGetText),
      PAYSLIP_TEXT(ppDBTextOccpGetText),
      PAYSLIP_TEXT(ppDBTextCategoryDescGetText),
      PAYSLIP_TEXT(ppDBTextSTATUSGetText),
      PAYSLIP_TEXT(ppDBText1GetText),
      PAYSLIP_TEXT(ppDBText4GetText),
      PAYSLIP_TEXT(ppDBText80GetText),
      PAYSLIP_TEXT(ppDBText81GetText),
      PAYSLIP_TEXT(ppLabel83GetText),
      PAYSLIP_TEXT(ppLabelMessage1GetText),
      PAYSLIP_TEXT(ppLabelMessage2GetText),
      PAYSLIP_TEXT(ppLabelMSOGetText),
      PAYSLIP_TEXT(plblPasswordGetText),
      PAYSLIP_TEXT(ppLabelEmpLicenseGetText),
      PAYSLIP_TEXT(ppDBText9GetText),
      PAYSLIP_TEXT(ppDBText14GetText),
      PAYSLIP_TEXT(ppDBTextRATE1GetText),
      PAYSLIP_TEXT(ppLabel10GetText),
      PAYSLIP_TEXT(ppLabelNETT_CURRGetText),
      PAYSLIP_TEXT(ppLabelNETT_WAGEGetText),
      PAYSLIP_TEXT(ppLabel41GetText),
      PAYSLIP_TEXT(ppLabelGROSS_WAGEGetText),
      PAYSLIP_TEXT(ppLabelCPFWAGEGetText),
      PAYSLIP_TEXT(ppLabelCPFWAGECURGetText),
      PAYSLIP_TEXT(ppLabelCPFWAGEYTDGetText),
      PAYSLIP_TEXT(ppLabelERCPF1GetText),
      PAYSLIP_TEXT(ppLabelCPFERCURGetText),
      PAYSLIP_TEXT(ppLabelCPFERYTDGetText),
      PAYSLIP_TEXT(ppLabelEECPF1GetText),
      PAYSLIP_TEXT(ppLabelCPFEECURGetText),
      PAYSLIP_TEXT(ppLabelCPFEEYTDGetText),
      PAYSLIP_TEXT(ppLabelSDLGetText),
      PAYSLIP_TEXT(ppLabelYTDSDLGetText),
      PAYSLIP_TEXT(ppLabelFWLGetText),
      PAYSLIP_TEXT(ppLabelYTDFWLGetText),
      PAYSLIP_TEXT(ppLabel49GetText),
      PAYSLIP_TEXT(ppLabel4GetText),
      PAYSLIP_TEXT(ppLabelYTDOTH1GetText),
      PAYSLIP_TEXT(ppLabel52GetText),
      PAYSLIP_TEXT(ppLabel50GetText),
      PAYSLIP_TEXT(ppLabelYTDOTH2GetText),
      PAYSLIP_TEXT(ppDBCalc1GetText),
      PAYSLIP_TEXT(ppDBCalc2GetText),
      PAYSLIP_TEXT(ppDBText3GetText),
      PAYSLIP_TEXT(ppDBText5GetText),
      PAYSLIP_TEXT(plbl2GetText),
      PAYSLIP_TEXT(ppLabel33GetText),
#undef PAYSLIP_TEXT
  };
  return handlers;
}

// Same scheme for the handlers that take no argument: form creation and destruction, button
// clicks, and band, memo and region events.
const std::map<std::string, NotifyHandler>& NotifyHandlers() {
  static const std::map<std::string, NotifyHandler> handlers = {
#define PAYSLIP_NOTIFY(name) {#name, &TFormPayslip::name}
      PAYSLIP_NOTIFY(FormCreate),
      PAYSLIP_NOTIFY(FormDestroy),
      PAYSLIP_NOTIFY(Button1Click),
      PAYSLIP_NOTIFY(Button2Click),
      PAYSLIP_NOTIFY(ppHeaderBand2BeforeGenerate),
      PAYSLIP_NOTIFY(ppHeaderBand2BeforePrint),
      PAYSLIP_NOTIFY(ppMemo1Print),
      PAYSLIP_NOTIFY(ppDetailBand2BeforeGenerate),
      PAYSLIP_NOTIFY(ppGroupFooterBand2BeforeGenerate),
      PAYSLIP_NOTIFY(ppRegion3Print),
#undef PAYSLIP_NOTIFY
  };
  return handlers;
}

}  // namespace

// Each part keeps its default (null setup, empty logo strings) when FormMain or FormCompany
// returns null, so a form can still be built from the result.
PayslipHostParts HostPartsOfModule() {
  PayslipHostParts parts;
  // The pointer refers into the main window's TablePAYPARA1 and is not owned here, so that window
  // must outlive any form given these parts.
  if (host::TFormMain* main = host::FormMain()) parts.companySetup = &main->TablePAYPARA1;
  if (host::TFormCompany* company = host::FormCompany()) {
    parts.logoAlignment = company->LogoAlignment;
    parts.logoPosition = company->LogoPosition;
  }
  return parts;
}

TFormPayslip::TFormPayslip(db::Connection& connection, const host::CallContext& context,
                           const PayslipPrintOptions& options, PayslipHostParts hostParts)
    : PayslipDataSets(connection),
      Context(context),
      Options(options),
      HostParts(hostParts),
      connection_(connection) {
  // ppDBPipeline1 is a member initialised from AdsQueryEmp before this body runs, so it can be
  // registered as the main pipeline at once.
  ppReport1.mainPipeline = &ppDBPipeline1;
  ppReport1.AddPipeline(ppDBPipeline1);
  // Without a setup data set ppDBPipeline2 stays null and is never added to the report.
  if (HostParts.companySetup != nullptr) {
    ppDBPipeline2 =
        std::make_unique<report::DataSetPipeline>("ppDBPipeline2", *HostParts.companySetup);
    ppReport1.AddPipeline(*ppDBPipeline2);
  }
  // Order matters: the handler tables must be filled before BindHandlers looks names up, and
  // FormCreate runs last with the bindings in place.
  PublishHandlers();
  BindHandlers();
  FormCreate();
}

// The catch is needed because an exception escaping a destructor would terminate the program.
TFormPayslip::~TFormPayslip() {
  try {
    FormDestroy();
  } catch (...) {
    // Releasing the form never fails the run that used it.
  }
}

// An empty std::function is tested rather than called, since calling it would throw
// bad_function_call; clicks do nothing until a run installs an action.
void TFormPayslip::Button1Click() {
  if (onButton1Click) onButton1Click();
}

void TFormPayslip::Button2Click() {
  if (onButton2Click) onButton2Click();
}

// Each closure captures this and the member pointer, so the report's tables call back into this
// form and must not be used after it is destroyed.
void TFormPayslip::PublishHandlers() {
  for (const auto& [name, handler] : TextHandlers()) {
    ppReport1.handlers.getText[name] = [this, handler](std::string& text) {
      (this->*handler)(text);
    };
  }
  for (const auto& [name, handler] : NotifyHandlers()) {
    ppReport1.handlers.notify[name] = [this, handler] { (this->*handler)(); };
  }
}

// The sender rebinding runs after the report's own binding, so its closures replace whatever that
// binding set on the two code-description fields.
void TFormPayslip::BindHandlers() {
  ppReport1.BindHandlers();
  BindSenderHandlers();
}

// Only DBText components whose handler name is one of the two code-description handlers are
// touched. The closure captures the component itself, so the handler reads that component's data
// field. For example, a DBText with dataField BRANCH_CODE and ppDBTextDEPTGetText looks up
// category BRH.
void TFormPayslip::BindSenderHandlers() {
  auto rebind = [this](report::Component& component) {
    auto* field = dynamic_cast<report::DBText*>(&component);
    if (field == nullptr) return;
    if (field->onGetTextName == "ppDBTextDEPTGetText") {
      field->onGetText = [this, field](std::string& text) { ppDBTextDEPTGetText(*field, text); };
    } else if (field->onGetTextName == "ppDBTextOccpGetText") {
      field->onGetText = [this, field](std::string& text) { ppDBTextOccpGetText(*field, text); };
    }
  };
  // Both a band's direct components and the components of each of its regions are visited.
  for (report::Band* band : ppReport1.AllBands()) {
    for (const auto& component : band->Components()) rebind(*component);
    for (const auto& region : band->Regions()) {
      for (const auto& component : region->Components()) rebind(*component);
    }
  }
}

// The row readers turn a null field into an empty string, a default Money or nullopt, so handlers
// need no IsNull checks of their own.
std::string TFormPayslip::RowText(std::string_view field) {
  db::Field& value = AdsQueryEmp.FieldByName(field);
  return value.IsNull() ? std::string() : value.AsText();
}

Money TFormPayslip::RowMoney(std::string_view field) {
  db::Field& value = AdsQueryEmp.FieldByName(field);
  return value.IsNull() ? Money() : value.AsMoney();
}

std::optional<Date> TFormPayslip::RowDate(std::string_view field) {
  db::Field& value = AdsQueryEmp.FieldByName(field);
  return value.IsNull() ? std::nullopt : value.AsDate();
}

// Returns empty when no setup data set was supplied, when it is closed, or when it has no rows, so
// the address and message fields fall back to blank text.
std::string TFormPayslip::CompanySetupText(std::string_view field) {
  db::DataSet* setup = HostParts.companySetup;
  if (setup == nullptr || !setup->Active() || setup->IsEmpty()) return {};
  db::Field& value = setup->FieldByName(field);
  return value.IsNull() ? std::string() : value.AsText();
}

// The key joins the employee code and the text with a newline. For example, employee E01 stores
// "E01\n" + text, so the same text still shows for another employee. Without a PERIODEMPCODE field
// the key part is empty, and each text then shows once for the whole form.
void TFormPayslip::ShowGroupMessage(const std::string& text) {
  std::string key = AdsQueryEmp.Active() && AdsQueryEmp.FindField("PERIODEMPCODE") != nullptr
                        ? RowText("PERIODEMPCODE")
                        : std::string();
  // Kept for the form's life: the report's BeforePrint may run on any record, and
  // a second generation of the same report asks again.
  if (!groupMessages_.insert(key + '\n' + text).second) return;
  ui::Ui().ShowMessage(text);
}

// Months outside 1..12 return 0 rather than being passed on to util::MonthLength.
int TFormPayslip::DaysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 0;
  return util::MonthLength(year, month);
}

// The short name is the first three characters of the full name, so month 9 gives "Sep" from
// "September".
std::string TFormPayslip::FormMonthName(int month, bool shortName) {
  if (month < 1 || month > 12) return {};
  return shortName ? util::MonthName(month).substr(0, 3) : util::MonthName(month);
}

}  // namespace payslip::slip
