/*
 * Edit holds one line of text and Memo a list of lines, each in its own member while unbound and
 * in the bound field otherwise. Memo stores its lines in the field joined with CRLF and reads them
 * back through SplitLines. Both setters write and fire onChange only on a real change.
 */
#include "platform/ui/edit.h"

#include "platform/db/field.h"

namespace payslip::ui {
namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  // Empty text gives no lines at all, not one empty line.
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    // Drops one carriage return so that CRLF and LF text split alike; "a\n" still gives "a"
    // followed by a final empty line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += separator;
    text += lines[i];
  }
  return text;
}

}  // namespace

Edit::Edit(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::kEdit) {}

std::string Edit::Text() const {
  if (!field.Bound()) return text_;
  const db::Field* current = field.Current();
  return current == nullptr ? std::string() : current->AsText();
}

void Edit::SetText(std::string text) {
  if (text == Text()) return;
  if (field.Bound()) {
    field.ForEdit().SetText(text);
  } else {
    text_ = std::move(text);
  }
  if (onChange) onChange();
}

void Edit::SetFromText(std::string_view text) {
  if (readOnly) Refuse("is read-only");
  // The length is counted in bytes, and a maxLength of 0 or below means no limit.
  if (maxLength > 0 && text.size() > static_cast<std::size_t>(maxLength)) {
    Refuse("'" + std::string(text) + "' is longer than " + std::to_string(maxLength) +
           " characters");
  }
  SetText(std::string(text));
}

Memo::Memo(Form& owner, std::string name) : Control(owner, std::move(name), ControlKind::kMemo) {}

std::vector<std::string> Memo::Lines() const {
  if (!field.Bound()) return lines_;
  const db::Field* current = field.Current();
  return current == nullptr ? std::vector<std::string>() : SplitLines(current->AsText());
}

void Memo::SetLines(std::vector<std::string> lines) {
  // Compared line by line, so field text "a\r\nb" equals the lines a, b and is not rewritten.
  if (lines == Lines()) return;
  if (field.Bound()) {
    // Stored with Windows line breaks, as the host program writes memo fields.
    field.ForEdit().SetText(JoinLines(lines, "\r\n"));
  } else {
    lines_ = std::move(lines);
  }
  if (onChange) onChange();
}

std::string Memo::Text() const { return JoinLines(Lines(), "\n"); }

// Splitting turns CRLF into separate lines, so Text afterwards joins them with plain LF.
void Memo::SetText(const std::string& text) { SetLines(SplitLines(text)); }

void Memo::SetFromText(std::string_view text) {
  if (readOnly) Refuse("is read-only");
  SetText(std::string(text));
}

}  // namespace payslip::ui
