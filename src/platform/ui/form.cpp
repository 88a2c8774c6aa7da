/*
 * Keeps a window's controls by name, its focus, visibility and modal result, and replays what a
 * person does (setting, clicking, pressing keys) against them. SetControl and ClickControl resolve
 * names through Reachable, which needs the control showing and it and every parent enabled. Show
 * and Hide tell the installed UiServices of a modeless showing; BeginModal and EndModal bracket a
 * modal one run through ShowModal. Close, SetModalResult and Hide together keep the modal result:
 * a refusal clears it, and a hide without one gives kCancel.
 */
#include "platform/ui/form.h"

#include <algorithm>
#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/ui_error.h"
#include "platform/ui/ui_services.h"

namespace payslip::ui {
namespace {

// Walks the parent chain, so a control inside a disabled panel or page counts as disabled too.
bool EnabledWithParents(const Control& control) {
  for (const Control* c = &control; c != nullptr; c = c->parent) {
    if (!c->enabled) return false;
  }
  return true;
}

// Kinds that take the focus when a person works with them.
bool Focusable(ControlKind kind) {
  switch (kind) {
    case ControlKind::kButton:
    case ControlKind::kCheckBox:
    case ControlKind::kRadioGroup:
    case ControlKind::kEdit:
    case ControlKind::kMemo:
    case ControlKind::kComboBox:
    case ControlKind::kLookupCombo:
    case ControlKind::kDateTimePicker:
    case ControlKind::kPageControl:
    case ControlKind::kGrid:
      return true;
    default:
      return false;
  }
}

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
  // A UiServices no longer installed may be gone; it is told nothing.
  if (shownModeless_ && shownOn_ == &Ui()) shownOn_->HideModeless(*this);
}

void Form::Register(Control& control) {
  // Names are unique per form, since FindControl and every action by name rely on it, so a second
  // control with a used name raises.
  if (FindControl(control.Name()) != nullptr) {
    throw UiError(name_ + " already has a control called " + control.Name());
  }
  controls_.push_back(&control);
}

void Form::Unregister(Control& control) {
  std::erase(controls_, &control);
  // Clears the focus so it never points at a control that left the form.
  if (activeControl_ == &control) activeControl_ = nullptr;
}

Control* Form::FindControl(std::string_view name) const {
  auto it = std::find_if(controls_.begin(), controls_.end(),
                         [&](const Control* c) { return c->Name() == name; });
  return it == controls_.end() ? nullptr : *it;
}

Control& Form::ControlByName(std::string_view name) const {
  Control* control = FindControl(name);
  if (control == nullptr) {
    throw UiError("Unknown control " + std::string(name) + " on " + name_);
  }
  return *control;
}

Control& Form::Reachable(std::string_view name) const {
  Control& control = ControlByName(name);
  if (!control.Showing()) throw UiError(control.Name() + " is not visible on " + name_);
  if (!EnabledWithParents(control)) throw UiError(control.Name() + " is disabled on " + name_);
  return control;
}

void Form::SetModalResult(ModalResult result) {
  modalResult_ = result;
  // Only a modal showing that is still visible closes; a refused Close puts the result back to
  // kNone, so the showing goes on.
  if (modal_ && visible_ && result != ModalResult::kNone && !Close()) {
    modalResult_ = ModalResult::kNone;
  }
}

void Form::Show() {
  if (visible_) return;
  visible_ = true;
  shownModeless_ = true;
  shownOn_ = &Ui();
  if (onShow) onShow();
  shownOn_->ShowModeless(*this);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  // A modal form hidden without a result ends as kCancel, e.g. one closed without any button
  // setting a result.
  if (modal_ && modalResult_ == ModalResult::kNone) modalResult_ = ModalResult::kCancel;
  if (shownModeless_) {
    shownModeless_ = false;
    UiServices* ui = std::exchange(shownOn_, nullptr);
    // The UiServices is told only if it is still the installed one; shownOn_ is cleared either
    // way.
    if (ui == &Ui()) ui->HideModeless(*this);
  }
}

bool Form::Close() {
  if (onCloseQuery && !onCloseQuery()) {
    if (modal_) modalResult_ = ModalResult::kNone;
    return false;
  }
  if (onClose) onClose();
  Hide();
  return true;
}

ModalResult Form::ShowModal() { return Ui().ShowModal(*this); }

void Form::BeginModal() {
  modal_ = true;
  modalResult_ = ModalResult::kNone;
  visible_ = true;
  if (onShow) onShow();
}

void Form::EndModal() {
  visible_ = false;
  modal_ = false;
}

void Form::Focus(Control& control) {
  if (activeControl_ == &control) return;
  // The control being left may refuse by raising; the focus then stays with it.
  if (activeControl_ != nullptr && activeControl_->onExit) activeControl_->onExit();
  activeControl_ = &control;
  if (control.onEnter) control.onEnter();
}

void Form::SetControl(std::string_view name, std::string_view text) {
  Control& control = Reachable(name);
  // Kinds Focusable leaves out, such as labels, are set without moving the focus, so no onExit or
  // onEnter fires.
  if (Focusable(control.Kind())) Focus(control);
  control.SetFromText(text);
}

void Form::ClickControl(std::string_view name) {
  Control& control = Reachable(name);
  switch (control.Kind()) {
    case ControlKind::kButton:
      Focus(control);
      static_cast<Button&>(control).Click();
      return;
    case ControlKind::kMenuItem:
      static_cast<MenuItem&>(control).Click();
      return;
    case ControlKind::kCheckBox: {
      Focus(control);
      auto& box = static_cast<CheckBox&>(control);
      box.SetChecked(!box.Checked());
      return;
    }
    default:
      throw UiError(control.Name() + " on " + name_ + " cannot be clicked");
  }
}

void Form::KeyDown(Key key) {
  // onKeyDown takes the key by reference: a form handler that sets it to kNone, e.g. after
  // handling Escape, keeps it from the focused control.
  if (onKeyDown && (keyPreview || activeControl_ == nullptr)) onKeyDown(key);
  if (key != Key::kNone && activeControl_ != nullptr && activeControl_->onKeyDown) {
    activeControl_->onKeyDown(key);
  }
}

}  // namespace payslip::ui
