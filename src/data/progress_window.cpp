#include "data/progress_window.h"

#include <algorithm>
#include <vector>

#include "platform/ui/call_scope.h"
#include "platform/ui/ui_services.h"

namespace payslip::data {
namespace {

// Progress windows alive in the running call, oldest first; the last one is the module's.
std::vector<TFormMsg*>& Alive() { return ui::CallScope::Value<std::vector<TFormMsg*>>(); }

}  // namespace

TFormMsg::TFormMsg() : TFormMsg(Unlisted{}) {
  listed_ = true;
  Alive().push_back(this);
}

TFormMsg::TFormMsg(Unlisted) : ui::Form("TFormMsg") {
  caption = "Progress Bar";
  borderStyle = ui::BorderStyle::kDialog;
  systemMenu = false;
  centred = true;
  bounds = {0, 0, 436, 53};
  Label1.bounds = {0, 0, 436, 33};
  ProgressBar1.bounds = {0, 33, 436, 20};
  onShow = [this] { FormShow(); };
  onClose = [this] { FormClose(); };
  onKeyDown = [this](ui::Key& key) { FormKeyDown(key); };
}

TFormMsg::~TFormMsg() {
  if (listed_) std::erase(Alive(), this);
}

void TFormMsg::FormShow() {
  ProgressBar1.SetRange(0, pendingMaximum_);
  ProgressBar1.step = 1;
}

void TFormMsg::FormClose() { cancelRequested_ = false; }

void TFormMsg::FormKeyDown(ui::Key& key) {
  if (key != ui::Key::kEscape) return;
  if (ui::Ui().Confirm("Terminate processing ?")) cancelRequested_ = true;
}

TFormMsg& FormMsg() {
  if (Alive().empty()) {
    // It stays for the rest of the process and belongs to no call. Never destroyed:
    // at exit the call's UiServices it would hide itself from are already gone.
    static TFormMsg* const fallback = new TFormMsg(TFormMsg::Unlisted{});
    return *fallback;
  }
  return *Alive().back();
}

}  // namespace payslip::data
