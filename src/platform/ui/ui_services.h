#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace payslip::ui {

class PopupMenu;

// The only way the module talks to a person: message boxes, questions, an input
// box, a folder picker, modal and modeless forms, and the event pump. A desktop
// front end shows windows; the headless ones write lines or follow a script.
class UiServices {
 public:
  virtual ~UiServices() = default;

  // An information box with the text exactly as given.
  virtual void ShowMessage(const std::string& text) = 0;
  // The standard error box.
  virtual void ShowError(const std::string& text) = 0;
  // A warning box with Yes and No; true only for Yes.
  virtual bool Confirm(const std::string& text) = 0;
  // An input box titled `caption` asking `prompt`, starting with `defaultText`;
  // nullopt when cancelled.
  virtual std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                              const std::string& defaultText) = 0;
  // A folder picker starting at `start`; nullopt when cancelled.
  virtual std::optional<std::string> PickFolder(const std::string& caption,
                                                const std::string& start) = 0;
  // Shows `form` modally and returns once it is hidden again: form.BeginModal(),
  // the person (or a driver) acts, form.EndModal(). Answers the form's result.
  virtual ModalResult ShowModal(Form& form) = 0;
  // A form shown / hidden without being modal (called by Form::Show and Hide).
  // Implementations ignore a form they were not told about.
  virtual void ShowModeless(Form& form) = 0;
  virtual void HideModeless(Form& form) = 0;
  // Pops up `menu` at screen point (x, y).
  virtual void Popup(PopupMenu& menu, int x, int y) = 0;
  // Handles pending events (repaints, keys) and returns: the event pump that long
  // loops call once per record.
  virtual void ProcessMessages() = 0;
};

// The UiServices installed in the running call (CallScope). When none is installed: a
// headless one that answers No, writing to standard error.
UiServices& Ui();
// Installs `ui` (nullptr: back to the default). The caller keeps it alive while installed.
void SetUi(UiServices* ui);

// Installs a UiServices for a scope and puts the previous one back.
class ScopedUi {
 public:
  explicit ScopedUi(UiServices& ui);
  ~ScopedUi();
  ScopedUi(const ScopedUi&) = delete;
  ScopedUi& operator=(const ScopedUi&) = delete;

 private:
  UiServices* previous_;
};

// Runs one event of a person (a click, a key, a changed value) as the event loop
// does: an error it raises is shown in the error box and the form stays as it is.
// Answers false when it raised. A UiError (the form driven wrongly) is not an
// event's error and passes through.
bool RunEvent(const std::function<void()>& event);

}  // namespace payslip::ui
