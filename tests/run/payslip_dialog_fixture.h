#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/call_context.h"
#include "payroll/payroll_tables.h"
#include "payroll/table_password.h"
#include "platform/db/connection.h"
#include "platform/ui/scripted_ui.h"
#include "run/rpt_param_payslip.h"
#include "support/temp_dir.h"

namespace payslip::run {

// The call context of a call for ADMIN, June 2024, end month.
inline host::CallContext DialogContext() {
  host::CallContext context;
  context.userId = "ADMIN";
  context.period = "202406";
  context.payrollYear = "2024";
  context.cycleCode = "E";
  context.queryCode = "ALL";
  context.queryClause = " ";
  context.companyId = "ACME01";
  context.payrollKind = "ACME01";
  context.companyCode = "ACME";
  return context;
}

// A free-table payroll database whose PAYPARA lacks `missing` columns, as older
// databases do. The connection is open.
class OldPayrollDatabase {
 public:
  explicit OldPayrollDatabase(const std::vector<std::string>& missing) {
    std::vector<db::TableSchema> tables = payroll::PayrollTables();
    for (db::TableSchema& table : tables) {
      if (table.name != "PAYPARA") continue;
      std::erase_if(table.columns, [&](const db::ColumnSchema& column) {
        return std::find(missing.begin(), missing.end(), column.name) != missing.end();
      });
    }
    db::CreateDatabase(dir_.File("data"), tables, std::string(payroll::kTablePassword), false);
    connection_.connectPath = dir_.File("data");
    connection_.Open();
  }
  db::Connection& Connection() { return connection_; }

 private:
  payslip::testing::TempDir dir_;
  db::Connection connection_;
};

// Creates the dialog and shows it modally through a scripted UI; `whileShown`
// acts on it as a person would, then the dialog closes.
class DialogDriver {
 public:
  explicit DialogDriver(db::Connection& connection, host::CallContext context = DialogContext())
      : connection_(connection), context_(std::move(context)) {}

  host::CallContext& Context() { return context_; }
  ui::ScriptedUi& Ui() { return ui_; }

  // Creates and shows the dialog; the dialog is released after it closed unless kept.
  void Show(const std::function<void(TRptParamPaySlip&)>& whileShown = {}) {
    dialog_ = std::make_unique<TRptParamPaySlip>(connection_, context_);
    ui_.drivers.Set("TRptParamPaySlip", [&](ui::Form& form) {
      if (whileShown) whileShown(dynamic_cast<TRptParamPaySlip&>(form));
    });
    dialog_->ShowModal();
    dialog_.reset();
  }

 private:
  db::Connection& connection_;
  host::CallContext context_;
  ui::ScriptedUi ui_;
  ui::ScopedUi scoped_{ui_};
  std::unique_ptr<TRptParamPaySlip> dialog_;
};

}  // namespace payslip::run
