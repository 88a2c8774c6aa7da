#pragma once

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/modal_drivers.h"
#include "platform/ui/ui_services.h"

namespace payslip::ui {

// Answer to every question of a headless run (--yes / --no).
enum class AnswerPolicy { kNo, kYes };

// True when standard error is a terminal.
bool StandardErrorIsTerminal();

// UiServices without a person. Writes one line per box to `out`:
//   message: TEXT
//   error: TEXT
//   confirm: TEXT -> Yes|No           (the policy's answer)
//   input: CAPTION: PROMPT -> TEXT|(cancel)
//   folder: CAPTION -> PATH|(cancel)
// A modeless form with a progress bar shows as a progress line: rewritten in place
// on a terminal, otherwise printed at its start, every tenth of the way and at its
// end. A pending interrupt (Ctrl-C) is delivered by ProcessMessages as the Escape
// key to the modeless form shown last.
class HeadlessUi : public UiServices {
 public:
  explicit HeadlessUi(AnswerPolicy policy = AnswerPolicy::kNo);
  HeadlessUi(AnswerPolicy policy, std::ostream& out, bool terminal);
  ~HeadlessUi() override;

  // Drivers of modal forms; a form without one is closed at once (kCancel).
  ModalDrivers drivers;
  // Answers of the next input boxes and folder pickers, in order; none left: cancel.
  std::deque<std::string> inputAnswers;
  std::deque<std::string> folderAnswers;

  AnswerPolicy Policy() const { return policy_; }
  // Error boxes shown so far.
  int ErrorCount() const { return errorCount_; }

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
  void WriteLine(const std::string& line);
  void RenderProgress(Form& form, bool last);
  void EndProgressLine();

  AnswerPolicy policy_;
  std::ostream& out_;
  bool terminal_;
  int errorCount_ = 0;
  std::vector<Form*> modeless_;
  // Progress line state.
  bool lineOpen_ = false;
  std::string lastLine_;
  std::string lastText_;
  int lastTenth_ = -1;
};

}  // namespace payslip::ui
