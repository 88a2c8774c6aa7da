#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/modal_drivers.h"
#include "platform/ui/ui_services.h"

namespace payslip::ui {

// UiServices for tests: answers come from a script, and everything shown is recorded
// in order. Unscripted questions answer No, unscripted input boxes and folder
// pickers are cancelled, modal forms without a driver close at once (kCancel).
class ScriptedUi : public UiServices {
 public:
  enum class Kind { kMessage, kError, kConfirm, kInput, kFolder, kModal, kPopup };
  // One thing shown: its text and the answer given (confirm, input, folder).
  struct Shown {
    Kind kind;
    std::string text;
    std::string answer;
  };

  ModalDrivers drivers;
  // Runs at the start of every ProcessMessages call.
  std::function<void()> onProcessMessages;

  // Scripted answers, used in order.
  void AnswerConfirm(bool yes) { confirms_.push_back(yes); }
  void AnswerInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  void AnswerFolder(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
  // A key the next ProcessMessages delivers to the modeless form shown last.
  void PressKey(Key key) { keys_.push_back(key); }

  const std::vector<Shown>& Entries() const { return shown_; }
  // Everything shown as the headless lines read: "message: TEXT",
  // "confirm: TEXT -> Yes", "modal: TFormMain".
  std::vector<std::string> Lines() const;
  // Texts of one kind, in order.
  std::vector<std::string> Texts(Kind kind) const;
  int ProcessMessagesCount() const { return pumps_; }
  // Modeless forms shown now, in the order shown.
  const std::vector<Form*>& ModelessForms() const { return modeless_; }
  void Clear() { shown_.clear(); }

  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                      const std::string& defaultText) override;
  std::optional<std::string> PickFolder(const std::string& caption,
                                        const std::string& start) override;
  ModalResult ShowModal(Form& form) override;
  void ShowModeless(Form& form) override;
  void HideModeless(Form& form) override;
  void Popup(PopupMenu& menu, int x, int y) override;
  void ProcessMessages() override;

 private:
  void Record(Kind kind, std::string text, std::string answer = {});

  std::vector<Shown> shown_;
  std::deque<bool> confirms_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<std::string>> folders_;
  std::deque<Key> keys_;
  std::vector<Form*> modeless_;
  int pumps_ = 0;
};

}  // namespace payslip::ui
