/*
 * Resolves the UiServices in effect: the one installed in the CallScope slot, or otherwise a
 * headless default that answers No. ScopedUi saves and restores the slot, so installs nest.
 */
#include "platform/ui/ui_services.h"

#include <exception>

#include "platform/ui/call_scope.h"
#include "platform/ui/headless_ui.h"
#include "platform/ui/ui_error.h"

namespace payslip::ui {
namespace {

// The UI services installed in the running call (see CallScope).
UiServices*& installed() { return CallScope::Slot<UiServices>(); }

UiServices& DefaultUi() {
  // Built on first use and kept for the rest of the program.
  static HeadlessUi ui(AnswerPolicy::kNo);
  return ui;
}

}  // namespace

UiServices& Ui() { return installed() != nullptr ? *installed() : DefaultUi(); }

void SetUi(UiServices* ui) { installed() = ui; }

ScopedUi::ScopedUi(UiServices& ui) : previous_(installed()) { installed() = &ui; }

ScopedUi::~ScopedUi() { installed() = previous_; }

bool RunEvent(const std::function<void()>& event) {
  try {
    event();
    return true;
  } catch (const UiError&) {
    throw;
  } catch (const std::exception& error) {
    Ui().ShowError(error.what());
    return false;
  }
}

}  // namespace payslip::ui
