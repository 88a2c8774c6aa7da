/*
 * Each control registers with its owning form when constructed and unregisters when destroyed, so
 * the form must outlive it. KindName and DisplayCaption turn kinds and captions into text for
 * messages and matching. Showing walks up the parent containers, and Refuse raises the UiError
 * every control reports.
 */
#include "platform/ui/control.h"

#include "platform/ui/form.h"
#include "platform/ui/page_control.h"
#include "platform/ui/ui_error.h"

namespace payslip::ui {

std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kButton:
      return "Button";
    case ControlKind::kCheckBox:
      return "CheckBox";
    case ControlKind::kRadioGroup:
      return "RadioGroup";
    case ControlKind::kEdit:
      return "Edit";
    case ControlKind::kMemo:
      return "Memo";
    case ControlKind::kLabel:
      return "Label";
    case ControlKind::kComboBox:
      return "ComboBox";
    case ControlKind::kLookupCombo:
      return "LookupCombo";
    case ControlKind::kDateTimePicker:
      return "DateTimePicker";
    case ControlKind::kStatusBar:
      return "StatusBar";
    case ControlKind::kPageControl:
      return "PageControl";
    case ControlKind::kTabSheet:
      return "TabSheet";
    case ControlKind::kPanel:
      return "Panel";
    case ControlKind::kGrid:
      return "Grid";
    case ControlKind::kPopupMenu:
      return "PopupMenu";
    case ControlKind::kMenuItem:
      return "MenuItem";
    case ControlKind::kProgressBar:
      return "ProgressBar";
  }
  // Reached only for a value outside the listed kinds.
  return "Control";
}

std::string DisplayCaption(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      // A doubled "&" keeps one "&"; a single one, including a trailing one, is dropped.
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;
    }
    shown += caption[i];
  }
  return shown;
}

Control::Control(Form& owner, std::string name, ControlKind kind)
    : owner_(owner), name_(std::move(name)), kind_(kind) {
  // This runs in the base constructor, so the derived part of the control is not yet built when
  // the form registers it.
  owner_.Register(*this);
}

Control::~Control() { owner_.Unregister(*this); }

bool Control::Showing() const {
  if (!visible) return false;
  // The cast holds only while every control made with kTabSheet is a TabSheet. An inactive page
  // hides everything inside it.
  if (kind_ == ControlKind::kTabSheet && !static_cast<const TabSheet*>(this)->Active()) {
    return false;
  }
  return parent == nullptr || parent->Showing();
}

void Control::SetFromText(std::string_view) {
  Refuse("a " + std::string(KindName(kind_)) + " takes no value");
}

void Control::Refuse(const std::string& reason) const { throw UiError(name_ + ": " + reason); }

}  // namespace payslip::ui
