/*
 * Checks that CallScope gives each nested call its own set of per-type reference slots and
 * restores the outer set when the inner scope ends. It also checks that UI services installed by
 * the host stay current inside a call until the call installs its own, and that neither slots nor
 * installed UI are visible from another thread.
 */
#include "platform/ui/call_scope.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/scripted_ui.h"
#include "platform/ui/ui_services.h"

namespace payslip::ui {
namespace {

struct Window {};
struct DataModule {};

TEST(CallScope, EachCallHasItsOwnReferences) {
  Window outer;
  CallScope first;
  // Slot returns a reference, so assigning stores into the current scope; it is reset to null at
  // the end, before `outer` goes away.
  CallScope::Slot<Window>() = &outer;
  {
    CallScope second;
    // A fresh scope starts with every slot null, even for a type the enclosing scope has set.
    EXPECT_EQ(CallScope::Slot<Window>(), nullptr);
    Window inner;
    CallScope::Slot<Window>() = &inner;
    EXPECT_EQ(CallScope::Slot<Window>(), &inner);
    EXPECT_EQ(CallScope::Slot<DataModule>(), nullptr);
  }
  // Leaving `second` brings back the outer scope's value.
  EXPECT_EQ(CallScope::Slot<Window>(), &outer);
  CallScope::Slot<Window>() = nullptr;
}

TEST(CallScope, TheUiServicesOfTheHostStayInForceInACall) {
  ScriptedUi host, inCall;
  ScopedUi hostUi(host);
  {
    CallScope call;
    EXPECT_EQ(&Ui(), &host);
    ScopedUi callUi(inCall);
    EXPECT_EQ(&Ui(), &inCall);
  }
  EXPECT_EQ(&Ui(), &host);
}

TEST(CallScope, AnotherThreadSeesNothingOfThisOne) {
  Window mine;
  CallScope call;
  CallScope::Slot<Window>() = &mine;
  ScriptedUi ui;
  ScopedUi scoped(ui);
  // Seeded with a non-null value so that a null result proves the other thread wrote it.
  Window* seen = &mine;
  UiServices* seenUi = nullptr;
  std::thread other([&] {
    seen = CallScope::Slot<Window>();
    seenUi = &Ui();
  });
  other.join();
  EXPECT_EQ(seen, nullptr);
  // Only inequality is checked: the other thread gets some service, but not the one scoped on this
  // thread.
  EXPECT_NE(seenUi, &ui);
  CallScope::Slot<Window>() = nullptr;
}

}  // namespace
}  // namespace payslip::ui
