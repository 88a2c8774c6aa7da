/*
 * Implements the call's main window. The constructor lays out and wires the controls and binds
 * each table to its name and index order. It gives five of them the table password, registers the
 * window, then opens the query, company setup and CUSTOM tables and scans CUSTOM into the context.
 * FormShow positions PAYPARA1 on the year of the period. The click handlers open the payslip
 * dialog, the query menu, the query editor and the query lookup; the lookup replaces the query in
 * force only after its clause has passed a test run.
 */
#include "host/form_main.h"

#include <memory>

#include "data/custom_settings.h"
#include "data/dm_payslip.h"
#include "data/table_access.h"
#include "host/lookup_dialog.h"
#include "host/module_forms.h"
#include "platform/db/field.h"
#include "platform/ui/call_scope.h"
#include "platform/ui/ui_services.h"

namespace payslip::host {
namespace {

// The main window of the running call.
TFormMain*& current() { return ui::CallScope::Slot<TFormMain>(); }

// With no index fields given, an empty list is set, as for CUSTOM and EXRATE.
void SetTable(db::Table& table, std::string name, std::string indexFieldNames = {}) {
  table.tableName = std::move(name);
  table.SetIndexFieldNames(std::move(indexFieldNames));
}

}  // namespace

TFormMain::TFormMain(db::Connection& connection)
    : ui::Form("TFormMain"),
      TablePAYPARA1(connection, "TablePAYPARA1"),
      TablePGRP_HDR(connection, "TablePGRP_HDR"),
      TablePgrp_trx(connection, "TablePgrp_trx"),
      TableLeaveSet(connection, "TableLeaveSet"),
      TableCode(connection, "TableCode"),
      TableCode1(connection, "TableCode1"),
      TableQUERYHD(connection, "TableQUERYHD"),
      TableQUERY(connection, "TableQUERY"),
      TableCUSTOM(connection, "TableCUSTOM"),
      TableEXRATE(connection, "TableEXRATE"),
      TableEMP_PROS(connection, "TableEMP_PROS"),
      TableEMPMISC(connection, "TableEMPMISC"),
      adsqrySetting(connection, "adsqrySetting"),
      connection_(connection),
      previous_(current()) {
  caption = "FormMain";
  borderStyle = ui::BorderStyle::kDialog;
  centred = true;
  bounds = {0, 0, 360, 220};
  Updateitem.bounds = {24, 24, 140, 41};
  QueryGntor.bounds = {24, 80, 140, 41};
  BtnGeneratePayslip.bounds = {184, 24, 150, 41};
  BtnGeneratePayslip.visible = false;
  for (ui::Edit* edit : {&EditUserid, &EditPeriod, &EditCycle}) edit->visible = false;
  StatusBar1.bounds = {0, 200, 360, 20};
  StatusBar1.panels = {{"", 120}, {"", 120}, {"", 100}};
  onShow = [this] { FormShow(); };
  Updateitem.onClick = [this] { UpdateitemClick(); };
  QueryGntor.onClick = [this] { QueryGntorClick(); };
  QueryExpert1.onClick = [this] { QueryExpert1Click(); };
  Query.onClick = [this] { QueryClick(); };

  SetTable(TablePAYPARA1, "PAYPARA1", "YEAR");
  SetTable(TablePGRP_HDR, "PGRP_HDR", "PAY_GROUP;YEAR");
  TablePGRP_HDR.readOnly = true;
  SetTable(TablePgrp_trx, "Pgrp_trx", "PAY_GROUP;PERIOD");
  SetTable(TableLeaveSet, "LEAVESET.ADT", "PERIOD");
  SetTable(TableCode, "CODE.ADT", "CATEGORY;CODE");
  SetTable(TableCode1, "CODE", "CATEGORY;CODE");
  SetTable(TableQUERYHD, "QUERYHD", "CODE");
  SetTable(TableQUERY, "QUERY", "CODE;ID");
  SetTable(TableCUSTOM, "CUSTOM");
  SetTable(TableEXRATE, "EXRATE");
  SetTable(TableEMP_PROS, "EMP_PROS", "EMP_CODE;PAY_EFFECTIVE_DATE;ID");
  SetTable(TableEMPMISC, "EMPMISC.ADT", "EMP_NO");
  for (db::Table* table :
       {&TablePAYPARA1, &TableEMP_PROS, &TableEMPMISC, &TableCode, &TableCUSTOM}) {
    data::EnableTablePassword(*table);
  }

  // Registered before any table opens, so FormMain() already answers this window during the opens
  // and the CUSTOM scan.
  current() = this;
  TableQUERYHD.Open();
  TableQUERY.Open();
  TablePAYPARA1.Open();
  // CUSTOM is read in its natural (record) order: the later row wins.
  TableCUSTOM.Open();
  data::ScanCustom(TableCUSTOM, context);
  // The batch button's visibility is decided once, from the scan above.
  BtnGeneratePayslip.visible = context.batchPayslip;
}

TFormMain::~TFormMain() {
  // Only the registered window restores its predecessor, so releasing an older window leaves a
  // newer one in place.
  if (current() == this) current() = previous_;
}

TFormMain* FormMain() { return current(); }

void TFormMain::FormShow() {
  // The first four characters of the YYYYMM period: "202403" gives "2024"; a shorter period gives
  // all it has.
  context.payrollYear = context.period.substr(0, 4);
  TablePAYPARA1.Open();
  // When no PAYPARA1 row has that year, the caption and companyName stay as they were.
  if (TablePAYPARA1.Locate({{"YEAR", context.payrollYear}})) {
    const std::string company = TablePAYPARA1.FieldByName("COMPANY").AsText();
    caption = "[Version : 9.7.6.1] " + company;
    context.companyName = company;
  }
}

void TFormMain::UpdateitemClick() {
  // Pending window messages are handled before the dialog and data module are built.
  ui::Ui().ProcessMessages();
  // Declared first, released last: the data module goes before the dialog.
  std::unique_ptr<ui::Form> dialog = CreatePayslipDialog(*this);
  auto payslipData = std::make_unique<data::TDM_PaySlip>(connection_, context.payrollYear);
  dialog->ShowModal();
}

void TFormMain::QueryGntorClick() {
  // The menu opens just below the button.
  const int x = bounds.left;
  // Example: form at left 100, top 200 and button at 24, 80 with height 41 put the menu at (124,
  // 289).
  const int y = bounds.top - 32;
  PopupMenuQuery.Popup(QueryGntor.bounds.left + x,
                       QueryGntor.bounds.top + QueryGntor.bounds.height + y);
}

void TFormMain::QueryExpert1Click() {
  ui::Ui().ProcessMessages();
  std::unique_ptr<ui::Form> editor = CreateQueryEditor(*this, EditPeriod.Text());
  editor->ShowModal();
}

void TFormMain::QueryClick() {
  ui::GridColumn code{"CODE", "", 8, false, {}};
  ui::GridColumn description{"DESCRIPTION", "", 30, false, {}};
  TwwLookupDialog lookup(TableQUERYHD, "Query Selection Lookup", {code, description});
  // Cancel leaves the query in force untouched.
  if (!lookup.Execute()) return;
  const std::string chosen = TableQUERYHD.FieldByName("code").AsText();
  // The clause is built and run once first, so a query whose conditions fail
  // leaves the one in force whole.
  std::string clause = BuildQueryClause(TableQUERY, chosen);
  // If this raises, nothing below runs, so code, status panel, clause and name change only
  // together.
  TestQueryClause(connection_, context.userId, clause);
  context.queryCode = chosen;
  StatusBar1.panels[2].text = "Query : " + context.queryCode;
  context.queryClause = std::move(clause);
  context.queryName = TableQUERYHD.FieldByName("DESCRIPTION").AsText();
}

}  // namespace payslip::host
