/*
 * A scripted UiServices for tests. Questions draw their answers from per-kind queues, and every
 * shown item is appended to one log that Lines and Texts read back. Modal forms run through
 * drivers, and modeless forms are tracked in a list without duplicates. ProcessMessages delivers
 * queued keys to the modeless form shown last, through RunEvent, so a handler's error goes to the
 * installed UI's error box instead of leaving the pump.
 */
#include "platform/ui/scripted_ui.h"

#include <algorithm>

#include "platform/ui/popup_menu.h"

namespace payslip::ui {
namespace {

// Pops the front scripted answer. It returns nullopt once the queue is empty, and each caller
// turns that into its unscripted default.
template <typename T>
std::optional<T> Next(std::deque<T>& answers) {
  if (answers.empty()) return std::nullopt;
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

void ScriptedUi::Record(Kind kind, std::string text, std::string answer) {
  shown_.push_back(Shown{kind, std::move(text), std::move(answer)});
}

std::vector<std::string> ScriptedUi::Lines() const {
  std::vector<std::string> lines;
  for (const Shown& entry : shown_) {
    // Only confirm, input and folder entries carry an answer, so only those lines add " ->
    // ANSWER".
    switch (entry.kind) {
      case Kind::kMessage:
        lines.push_back("message: " + entry.text);
        break;
      case Kind::kError:
        lines.push_back("error: " + entry.text);
        break;
      case Kind::kConfirm:
        lines.push_back("confirm: " + entry.text + " -> " + entry.answer);
        break;
      case Kind::kInput:
        lines.push_back("input: " + entry.text + " -> " + entry.answer);
        break;
      case Kind::kFolder:
        lines.push_back("folder: " + entry.text + " -> " + entry.answer);
        break;
      case Kind::kModal:
        lines.push_back("modal: " + entry.text);
        break;
      case Kind::kPopup:
        lines.push_back("popup: " + entry.text);
        break;
    }
  }
  return lines;
}

std::vector<std::string> ScriptedUi::Texts(Kind kind) const {
  std::vector<std::string> texts;
  for (const Shown& entry : shown_) {
    if (entry.kind == kind) texts.push_back(entry.text);
  }
  return texts;
}

void ScriptedUi::ShowMessage(const std::string& text) { Record(Kind::kMessage, text); }

void ScriptedUi::ShowError(const std::string& text) { Record(Kind::kError, text); }

bool ScriptedUi::Confirm(const std::string& text) {
  // An empty queue answers No, and the answer is recorded as "No".
  const bool yes = Next(confirms_).value_or(false);
  Record(Kind::kConfirm, text, yes ? "Yes" : "No");
  return yes;
}

std::optional<std::string> ScriptedUi::InputBox(const std::string& caption,
                                                const std::string& prompt, const std::string&) {
  // value_or(nullopt) merges a missing script entry with a scripted cancel: both return nullopt
  // and record "(cancel)". The default text is not used.
  std::optional<std::string> answer = Next(inputs_).value_or(std::nullopt);
  Record(Kind::kInput, caption + ": " + prompt, answer ? *answer : "(cancel)");
  return answer;
}

std::optional<std::string> ScriptedUi::PickFolder(const std::string& caption, const std::string&) {
  // Behaves like InputBox: an unscripted or cancelled pick returns nullopt.
  std::optional<std::string> answer = Next(folders_).value_or(std::nullopt);
  Record(Kind::kFolder, caption, answer ? *answer : "(cancel)");
  return answer;
}

ModalResult ScriptedUi::ShowModal(Form& form) {
  // The modal line is recorded before the driver runs, so any entries the driver causes come after
  // it.
  Record(Kind::kModal, form.Name());
  return drivers.Run(form);
}

void ScriptedUi::ShowModeless(Form& form) {
  // Showing an already listed form again keeps its place, so it does not become the key target.
  if (std::find(modeless_.begin(), modeless_.end(), &form) == modeless_.end()) {
    modeless_.push_back(&form);
  }
}

// Hiding a form that is not listed changes nothing.
void ScriptedUi::HideModeless(Form& form) { std::erase(modeless_, &form); }

void ScriptedUi::Popup(PopupMenu& menu, int x, int y) {
  Record(Kind::kPopup, menu.Name() + " at " + std::to_string(x) + "," + std::to_string(y));
}

void ScriptedUi::ProcessMessages() {
  ++pumps_;
  if (onProcessMessages) onProcessMessages();
  // Keys wait for a modeless form to receive them, as keystrokes wait for a window.
  while (!keys_.empty() && !modeless_.empty()) {
    Key key = keys_.front();
    keys_.pop_front();
    Form* form = modeless_.back();
    RunEvent([form, key] { form->KeyDown(key); });
  }
}

}  // namespace payslip::ui
