#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace payslip::ui {

class Form;

// Every kind of control a form can hold. A front end maps each kind to one widget kind.
enum class ControlKind {
  kButton,
  kCheckBox,
  kRadioGroup,
  kEdit,
  kMemo,
  kLabel,
  kComboBox,
  kLookupCombo,
  kDateTimePicker,
  kStatusBar,
  kPageControl,
  kTabSheet,
  kPanel,
  kGrid,
  kPopupMenu,
  kMenuItem,
  kProgressBar,
};

// "Button", "CheckBox", ... for messages and listings.
std::string_view KindName(ControlKind kind);

// Position and size in pixels, relative to the parent's client area.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Keys that handlers react to.
enum class Key {
  kNone,
  kEnter,
  kEscape,
  kTab,
  kDelete,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12
};

// A caption with "&" accelerator marks shown as a person reads it: "&Query" -> "Query",
// "Mid && End Month" -> "Mid & End Month".
std::string DisplayCaption(std::string_view caption);

// A control owned by a form as a named member. Constructing it registers it on its
// form under its name; the name is unique on the form. Simple properties are plain
// members: a front end re-reads them after every event it delivers.
class Control {
 public:
  Control(Form& owner, std::string name, ControlKind kind);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  Form& Owner() const { return owner_; }

  std::string caption;
  bool visible = true;
  bool enabled = true;
  Bounds bounds;
  std::string hint;
  // The container the control sits in (panel, tab sheet); nullptr: the form itself.
  Control* parent = nullptr;

  // Visible, and every container around it visible (a page counts when active).
  bool Showing() const;

  // A key pressed while the control has the focus; set the key to kNone to swallow it.
  std::function<void(Key&)> onKeyDown;
  // The focus arrives at / leaves the control.
  std::function<void()> onEnter;
  std::function<void()> onExit;

  // The control's value in the text form SetFromText takes; empty for controls
  // without a value.
  virtual std::string ValueText() const { return {}; }
  // Sets the value from text as a person would, firing what a person's change
  // fires. A UiError naming the control when it takes no value or `text` is not
  // one of its values.
  virtual void SetFromText(std::string_view text);

 protected:
  // Raises a UiError "NAME: reason".
  [[noreturn]] void Refuse(const std::string& reason) const;

 private:
  Form& owner_;
  std::string name_;
  ControlKind kind_;
};

}  // namespace payslip::ui
