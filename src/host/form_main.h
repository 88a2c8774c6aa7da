#pragma once

#include <string>

#include "data/custom_parameters.h"
#include "host/call_context.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/status_bar.h"

namespace payslip::host {

// The main window of a call: it holds the call context and the data sets other
// windows use through it, and offers the payslip dialog and the query commands.
// Creating it opens the query tables and the company setup and scans CUSTOM;
// creating it makes it the module's main window until it goes.
class TFormMain : public ui::Form {
 public:
  // Raises the database's error when a table it opens is missing.
  // REQUIRES: connection open.
  explicit TFormMain(db::Connection& connection);
  ~TFormMain() override;

  CallContext context;

  ui::Button Updateitem{*this, "Updateitem", "Payslip"};
  ui::Button QueryGntor{*this, "QueryGntor", "&Query"};
  // Shown only when a BATCH_PAYSLIP row of CUSTOM says "YES"; it has no action.
  ui::Button BtnGeneratePayslip{*this, "BtnGeneratePayslip", "Generate Payslip"};
  ui::PopupMenu PopupMenuQuery{*this, "PopupMenuQuery"};
  ui::MenuItem QueryExpert1{*this, "QueryExpert1", PopupMenuQuery, "Query Expert"};
  ui::MenuItem Query{*this, "Query", PopupMenuQuery, "Query Selection"};
  // Invisible: UserId, Period and CycleCode as other windows read them.
  ui::Edit EditUserid{*this, "EditUserid"};
  ui::Edit EditPeriod{*this, "EditPeriod"};
  ui::Edit EditCycle{*this, "EditCycle"};
  // Panels: "Userid : ", "Period : ", "Query : ".
  ui::StatusBar StatusBar1{*this, "StatusBar1"};

  // Company setup per year (positioned on the payroll year once shown).
  db::Table TablePAYPARA1;
  db::Table TablePGRP_HDR;
  db::Table TablePgrp_trx;
  db::Table TableLeaveSet;
  // CODE.ADT, given the table password; TableCode1 reads the same table without.
  db::Table TableCode;
  db::Table TableCode1;
  db::Table TableQUERYHD;
  db::Table TableQUERY;
  db::Table TableCUSTOM;
  db::Table TableEXRATE;
  db::Table TableEMP_PROS;
  db::Table TableEMPMISC;
  // The custom parameter lookup most callers use.
  data::CustomParameterQuery adsqrySetting;

  db::Connection& Connection() const { return connection_; }

  // Handlers.
  void FormShow();
  void UpdateitemClick();
  void QueryGntorClick();
  void QueryExpert1Click();
  void QueryClick();

 private:
  db::Connection& connection_;
  TFormMain* previous_ = nullptr;
};

// The module's main window; nullptr outside a call.
TFormMain* FormMain();

}  // namespace payslip::host
