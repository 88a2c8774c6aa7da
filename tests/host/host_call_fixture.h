/*
 * Gives tests one call of DLLFmPayForm against a fresh payroll database, with the scripted UI in
 * force. Call installs a TFormMain driver that copies what the window holds into shown_ and then
 * runs the optional whileShown callback. A test therefore either reads shown_ after Call returns
 * or acts on the live window inside the callback. CallArguments carries each string argument as an
 * optional, so a test can pass a null pointer in any slot.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/call_context.h"
#include "host/entry_points.h"
#include "host/form_company.h"
#include "host/form_main.h"
#include "platform/ui/scripted_ui.h"
#include "support/payroll_database.h"

namespace payslip::host {

// What the main window held while it was shown.
struct MainWindowView {
  CallContext context;
  std::string caption;
  std::vector<std::string> panels;
  std::string editUserid, editPeriod, editCycle;
  // True when at least one of the three edit boxes was visible.
  bool editsVisible = true;
  bool generatePayslipVisible = false;
  std::string connectUser, connectPassword;
};

// The host's arguments; null pointers where a field is nullopt.
struct CallArguments {
  // These defaults are the values other tests expect back unchanged: a one-space query clause and
  // query code ALL.
  std::optional<std::string> queryClause = " ";
  std::optional<std::string> accessClause = "";
  std::optional<std::string> queryCode = "ALL";
  // With no default, this goes in as a null pointer unless a test sets it.
  std::optional<std::string> hideOvertime;
  std::optional<std::string> extraClause = "";
  std::optional<std::string> userId = "ADMIN";
  std::optional<std::string> companyId = "ACME01";
  std::optional<std::string> hostClientCode = "CLIENT";
  std::optional<std::string> companyCode = "ACME";
  int period = 202406;
  int cycleFlag = 0;
  std::optional<std::string> companyName = "Host Company";
  std::optional<std::string> databasePath;  // nullopt: the test database
};

// Calls DLLFmPayForm on a fresh free-table payroll database through a recording UI.
class HostCallTest : public ::testing::Test {
 protected:
  // Calls the entry point; `whileShown` acts on the main window while it is shown.
  void Call(const CallArguments& arguments, const std::function<void(TFormMain&)>& whileShown = {});

  payslip::testing::PayrollDatabase database_;
  ui::ScriptedUi ui_;
  // Declared after ui_, so ui_ already exists when scopedUi_ is built from it and is destroyed
  // after it.
  ui::ScopedUi scopedUi_{ui_};
  // Set when the main window was shown.
  std::optional<MainWindowView> shown_;
  // Its address is passed as the host window pointer. Being an inline static, it is one object for
  // every call.
  static inline int hostWindow_ = 0;
};

inline const char* Pointer(const std::optional<std::string>& text) {
  // The pointer is valid only while the optional lives. Call passes members of arguments and a
  // local path, both of which outlive DLLFmPayForm.
  return text ? text->c_str() : nullptr;
}

inline void HostCallTest::Call(const CallArguments& arguments,
                               const std::function<void(TFormMain&)>& whileShown) {
  // Cleared first, so a call that never shows the main window leaves shown_ empty.
  shown_.reset();
  // The lambda captures whileShown by reference, which holds only because the driver runs inside
  // DLLFmPayForm, before Call returns.
  ui_.drivers.Set("TFormMain", [&](ui::Form& form) {
    auto& main = dynamic_cast<TFormMain&>(form);
    MainWindowView view;
    view.context = main.context;
    view.caption = main.caption;
    for (const ui::StatusPanel& panel : main.StatusBar1.panels) view.panels.push_back(panel.text);
    view.editUserid = main.EditUserid.Text();
    view.editPeriod = main.EditPeriod.Text();
    view.editCycle = main.EditCycle.Text();
    view.editsVisible =
        main.EditUserid.visible || main.EditPeriod.visible || main.EditCycle.visible;
    view.generatePayslipVisible = main.BtnGeneratePayslip.visible;
    if (TFormCompany* company = FormCompany()) {
      view.connectUser = company->AdsConnection1.userName;
      view.connectPassword = company->AdsConnection1.password;
    }
    // Stored before whileShown runs, so shown_ reflects the window as first shown, not after the
    // callback's clicks.
    shown_ = view;
    if (whileShown) whileShown(main);
  });
  const std::optional<std::string> path =
      arguments.databasePath ? arguments.databasePath : database_.Path();
  DLLFmPayForm(&hostWindow_, 0, 0, 0, 0, Pointer(arguments.queryClause),
               Pointer(arguments.accessClause), Pointer(arguments.queryCode),
               Pointer(arguments.hideOvertime), Pointer(arguments.extraClause),
               Pointer(arguments.userId), 0, 0, 0, Pointer(arguments.companyId),
               Pointer(arguments.hostClientCode), Pointer(arguments.companyCode), arguments.period,
               arguments.cycleFlag, Pointer(arguments.companyName), Pointer(path));
}

}  // namespace payslip::host
