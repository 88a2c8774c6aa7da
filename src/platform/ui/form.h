#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace payslip::ui {

class UiServices;

// How a modal showing ended. kNone while the form is still shown.
enum class ModalResult { kNone, kOk, kCancel, kAbort, kRetry, kIgnore, kYes, kNo, kClose };

// Border of a window: a resizable window, or a fixed dialog frame.
enum class BorderStyle { kSizeable, kDialog };

// A window: a plain class that owns its controls as members named as the system
// names them, and its handlers as methods named after component and event
// (`UpdateitemClick`), wired to the controls' events in its constructor.
// Showing goes through UiServices, so the same form runs in a window or headless.
class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // The form's class-like name ("TFormMain"); drivers and messages use it.
  const std::string& Name() const { return name_; }

  std::string caption;
  // Client area; left/top are the screen position when not centred.
  Bounds bounds;
  BorderStyle borderStyle = BorderStyle::kSizeable;
  // Title-bar buttons (close, minimise) shown.
  bool systemMenu = true;
  bool centred = false;
  // The form sees keys before the focused control.
  bool keyPreview = false;

  // Events. onCloseQuery answers whether the form may close.
  std::function<void()> onShow;
  std::function<void()> onClose;
  std::function<bool()> onCloseQuery;
  std::function<void(Key&)> onKeyDown;

  bool Visible() const { return visible_; }
  bool Modal() const { return modal_; }
  ModalResult GetModalResult() const { return modalResult_; }
  // Setting a result other than kNone on a modal form closes it (unless
  // onCloseQuery refuses, which puts the result back to kNone).
  void SetModalResult(ModalResult result);

  // Shows the form without making it modal (a progress window). Fires onShow when
  // it was hidden.
  void Show();
  // Hides a form shown with Show; no events. The UiServices it was shown on is
  // told only while it is still the installed one.
  void Hide();
  // Asks onCloseQuery, fires onClose and hides the form; a modal form without a
  // result gets kCancel. Answers false when the form refused to close.
  bool Close();
  // Shows the form modally through the current UiServices and answers how it ended.
  ModalResult ShowModal();

  // For UiServices implementations: a modal showing begins (shown, no result yet,
  // onShow) and ends (hidden).
  void BeginModal();
  void EndModal();

  // Every control in declaration order.
  const std::vector<Control*>& Controls() const { return controls_; }
  // The control called `name`, nullptr when the form has none.
  Control* FindControl(std::string_view name) const;
  // The control called `name`; a UiError naming it and the form when there is none.
  Control& ControlByName(std::string_view name) const;

  // The focused control, nullptr when none has the focus.
  Control* ActiveControl() const { return activeControl_; }
  // Moves the focus, firing onExit of the control that had it and onEnter of `control`.
  void Focus(Control& control);

  // What a person does. Each raises a UiError when the control does not exist, is
  // not showing or is disabled, or the value is not one of the control's values.
  // Sets a control from text (`--set CONTROL=VALUE`): focuses it, then SetFromText.
  void SetControl(std::string_view name, std::string_view text);
  // Clicks a button or menu item: focuses a button, then fires its click.
  void ClickControl(std::string_view name);
  // Presses a key: the form's onKeyDown first when it previews keys or nothing has
  // the focus, then the focused control's, unless the key was swallowed.
  void KeyDown(Key key);

 private:
  friend class Control;
  void Register(Control& control);
  void Unregister(Control& control);
  Control& Reachable(std::string_view name) const;

  std::string name_;
  std::vector<Control*> controls_;
  Control* activeControl_ = nullptr;
  bool visible_ = false;
  bool modal_ = false;
  bool shownModeless_ = false;
  UiServices* shownOn_ = nullptr;
  ModalResult modalResult_ = ModalResult::kNone;
};

}  // namespace payslip::ui
