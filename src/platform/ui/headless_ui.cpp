/*
 * Answers UiServices boxes without a person, each logged as one line: confirms from the policy,
 * input boxes and folder pickers from queued answers, modal forms through drivers. Modeless forms
 * in modeless_ are rendered through ProgressOf as a progress line, redrawn in place with '\r' on a
 * terminal, otherwise printed as log lines. lineOpen_, lastLine_, lastText_ and lastTenth_ carry
 * that state between calls. ProcessMessages turns a pending interrupt into Escape, then redraws
 * every shown form.
 */
#include "platform/ui/headless_ui.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

#include "platform/ui/interrupt.h"
#include "platform/ui/progress_line.h"

namespace payslip::ui {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

HeadlessUi::HeadlessUi(AnswerPolicy policy)
    : HeadlessUi(policy, std::cerr, StandardErrorIsTerminal()) {}

HeadlessUi::HeadlessUi(AnswerPolicy policy, std::ostream& out, bool terminal)
    : policy_(policy), out_(out), terminal_(terminal) {}

HeadlessUi::~HeadlessUi() { EndProgressLine(); }

void HeadlessUi::WriteLine(const std::string& line) {
  // Closes an open terminal progress line first, so the box text starts on its own line.
  EndProgressLine();
  out_ << line << '\n';
  out_.flush();
}

void HeadlessUi::ShowMessage(const std::string& text) { WriteLine("message: " + text); }

void HeadlessUi::ShowError(const std::string& text) {
  ++errorCount_;
  WriteLine("error: " + text);
}

bool HeadlessUi::Confirm(const std::string& text) {
  const bool yes = policy_ == AnswerPolicy::kYes;
  WriteLine("confirm: " + text + " -> " + (yes ? "Yes" : "No"));
  return yes;
}

std::optional<std::string> HeadlessUi::InputBox(const std::string& caption,
                                                const std::string& prompt, const std::string&) {
  std::optional<std::string> answer;
  // Each box takes the next queued answer; an empty queue answers nullopt, logged as (cancel). The
  // default text is unused.
  if (!inputAnswers.empty()) {
    answer = std::move(inputAnswers.front());
    inputAnswers.pop_front();
  }
  WriteLine("input: " + caption + ": " + prompt + " -> " + (answer ? *answer : "(cancel)"));
  return answer;
}

std::optional<std::string> HeadlessUi::PickFolder(const std::string& caption, const std::string&) {
  std::optional<std::string> answer;
  if (!folderAnswers.empty()) {
    answer = std::move(folderAnswers.front());
    folderAnswers.pop_front();
  }
  WriteLine("folder: " + caption + " -> " + (answer ? *answer : "(cancel)"));
  return answer;
}

ModalResult HeadlessUi::ShowModal(Form& form) { return drivers.Run(form); }

void HeadlessUi::ShowModeless(Form& form) {
  // A form shown again is not added twice.
  if (std::find(modeless_.begin(), modeless_.end(), &form) == modeless_.end()) {
    modeless_.push_back(&form);
  }
  RenderProgress(form, false);
}

void HeadlessUi::HideModeless(Form& form) {
  auto it = std::find(modeless_.begin(), modeless_.end(), &form);
  if (it == modeless_.end()) return;
  modeless_.erase(it);
  // Prints the final state, then resets the progress state; lastTenth_ of -1 makes the next form's
  // first line due.
  RenderProgress(form, true);
  EndProgressLine();
  lastText_.clear();
  lastLine_.clear();
  lastTenth_ = -1;
}

void HeadlessUi::Popup(PopupMenu&, int, int) {}

void HeadlessUi::ProcessMessages() {
  // Escape goes to the form added to modeless_ last.
  if (!modeless_.empty() && TakeInterrupt()) {
    Form* form = modeless_.back();
    RunEvent([form] { form->KeyDown(Key::kEscape); });
  }
  // Rendered over a copy, so changes to modeless_ during the loop do not disturb it.
  const std::vector<Form*> shown = modeless_;
  for (Form* form : shown) RenderProgress(*form, false);
}

namespace {

// The text before its first digit.
std::string_view MessageKind(std::string_view text) {
  return text.substr(0, text.find_first_of("0123456789"));
}

}  // namespace

void HeadlessUi::RenderProgress(Form& form, bool last) {
  auto state = ProgressOf(form);
  if (!state) return;
  if (terminal_) {
    const std::string line = ProgressBarLine(*state);
    if (lineOpen_ && line == lastLine_) return;
    out_ << '\r' << line;
    // Blank out what is left of a longer previous line.
    if (lineOpen_ && lastLine_.size() > line.size()) {
      // E.g. a 30-character line followed by a 25-character one: five blanks, then '\r' and the
      // new line again.
      out_ << std::string(lastLine_.size() - line.size(), ' ') << '\r' << line;
    }
    out_.flush();
    lineOpen_ = true;
    lastLine_ = line;
    return;
  }
  // E.g. 47% gives tenth 4; "Employee 12 of 40" and "Employee 13 of 40" share the kind "Employee
  // ".
  const int tenth = state->Percent() / 10;
  const std::string line = ProgressCountLine(*state);
  // A log gets a line per kind of message (texts that differ only in their numbers,
  // such as one per employee, are one kind), per tenth of the way, and at the end.
  const bool due = MessageKind(state->text) != MessageKind(lastText_) || tenth > lastTenth_ ||
                   (last && line != lastLine_);
  if (!due) return;
  out_ << line << '\n';
  out_.flush();
  lastText_ = state->text;
  lastTenth_ = tenth;
  lastLine_ = line;
}

void HeadlessUi::EndProgressLine() {
  if (!lineOpen_) return;
  out_ << '\n';
  out_.flush();
  lineOpen_ = false;
  lastLine_.clear();
}

}  // namespace payslip::ui
