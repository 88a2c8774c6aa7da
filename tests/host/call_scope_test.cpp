// Each call of the module keeps its windows and data modules to itself: two calls in one
// process, one after the other or at the same time, never see each other's objects.
#include "platform/ui/call_scope.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

#include "data/dm_payslip.h"
#include "data/progress_window.h"
#include "host/entry_points.h"
#include "host/form_company.h"
#include "host/form_main.h"
#include "platform/ui/scripted_ui.h"
#include "platform/ui/ui_services.h"
#include "support/payroll_database.h"

namespace payslip::host {
namespace {

// What one call saw of itself while both calls had their main windows shown.
struct Seen {
  // The TFormMain driver fills these between the two latch waits, so each value shows the module's
  // state while both main windows are up.
  std::string userId;
  std::string connectPath;
  bool ownWindow = false;
  bool connectionHolder = false;
  // Only the address is compared: the two calls must get distinct progress message objects.
  const data::TFormMsg* progress = nullptr;
};

// Runs one whole module call on the calling thread under its own scripted UI. The main window's
// driver waits at bothShown until the other call has shown its window too, then reads the module's
// accessors. It then waits at bothLooked, so neither call closes its window before the other has
// looked.
void CallAs(const std::string& user, const std::string& path, std::latch& bothShown,
            std::latch& bothLooked, Seen& seen) {
  ui::ScriptedUi ui;
  ui::ScopedUi scoped(ui);
  ui.drivers.Set("TFormMain", [&](ui::Form& form) {
    bothShown.arrive_and_wait();
    TFormMain* main = FormMain();
    // FormMain() must resolve to the window this call's driver was handed, not the window of the
    // other thread's call.
    seen.ownWindow = main == &form;
    if (main != nullptr) seen.userId = main->context.userId;
    if (TFormCompany* company = FormCompany()) {
      seen.connectionHolder = true;
      seen.connectPath = company->AdsConnection1.connectPath;
    }
    seen.progress = &data::FormMsg();
    bothLooked.arrive_and_wait();
  });
  DLLFmPayForm(nullptr, 0, 0, 0, 0, " ", "", "ALL", nullptr, "", user.c_str(), 0, 0, 0, "ACME01",
               "", "ACME", 202406, 0, "Host Company", path.c_str());
}

TEST(CallScope, TwoCallsAtOnceEachSeeTheirOwnMainWindow) {
  payslip::testing::PayrollDatabase first, second;
  std::latch bothShown(2), bothLooked(2);
  Seen a, b;
  std::thread other([&] { CallAs("SECOND", second.Path(), bothShown, bothLooked, b); });
  // The main thread runs the first call itself. Both latches count 2, so each call blocks until
  // the other arrives and the two windows are shown at once.
  CallAs("FIRST", first.Path(), bothShown, bothLooked, a);
  other.join();
  EXPECT_TRUE(a.ownWindow);
  EXPECT_TRUE(b.ownWindow);
  EXPECT_EQ(a.userId, "FIRST");
  EXPECT_EQ(b.userId, "SECOND");
  EXPECT_TRUE(a.connectionHolder);
  EXPECT_TRUE(b.connectionHolder);
  EXPECT_EQ(a.connectPath, first.Path());
  EXPECT_EQ(b.connectPath, second.Path());
  EXPECT_NE(a.progress, b.progress);
}

TEST(CallScope, NothingOfACallRemainsAfterItReturns) {
  payslip::testing::PayrollDatabase database;
  ui::ScriptedUi ui;
  ui::ScopedUi scoped(ui);
  ui.drivers.Set("TFormMain", [](ui::Form&) {});
  DLLFmPayForm(nullptr, 0, 0, 0, 0, " ", "", "ALL", nullptr, "", "ADMIN", 0, 0, 0, "ACME01", "",
               "ACME", 202406, 0, "Host Company", database.Path().c_str());
  // After the call returns, every module accessor gives null and the UI accessor gives back the UI
  // this test scoped, so nothing of the call outlives it.
  EXPECT_EQ(FormMain(), nullptr);
  EXPECT_EQ(FormCompany(), nullptr);
  EXPECT_EQ(data::DM_PaySlip(), nullptr);
  EXPECT_EQ(&ui::Ui(), &ui);
}

}  // namespace
}  // namespace payslip::host
