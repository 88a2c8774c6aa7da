#include "platform/ui/call_scope.h"

#include "platform/ui/ui_services.h"

namespace payslip::ui {
namespace {

// The innermost scope installed on this thread, nullptr when none.
thread_local CallScope* innermost = nullptr;

}  // namespace

CallScope::CallScope(Base) {}

CallScope::CallScope() {
  UiServices* ui = Slot<UiServices>();
  previous_ = innermost;
  innermost = this;
  Slot<UiServices>() = ui;
}

CallScope::~CallScope() { innermost = previous_; }

CallScope& CallScope::Current() {
  if (innermost != nullptr) return *innermost;
  thread_local CallScope base{Base{}};
  return base;
}

}  // namespace payslip::ui
