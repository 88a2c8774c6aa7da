#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/field_binding.h"

namespace payslip::ui {

// A one-line text box, optionally bound to a field (the field's text is its text).
class Edit : public Control {
 public:
  Edit(Form& owner, std::string name);

  FieldBinding field;
  // Longest text a person can type; 0: no limit.
  int maxLength = 0;
  bool readOnly = false;
  // Fired after every change of the text, by the program or a person.
  std::function<void()> onChange;

  std::string Text() const;
  void SetText(std::string text);

  std::string ValueText() const override { return Text(); }
  // The text as typed; refused when read-only or longer than maxLength.
  void SetFromText(std::string_view text) override;

 private:
  std::string text_;
};

// A multi-line text box, optionally bound to a memo field (lines joined by line breaks).
class Memo : public Control {
 public:
  Memo(Form& owner, std::string name);

  FieldBinding field;
  bool readOnly = false;
  std::function<void()> onChange;

  std::vector<std::string> Lines() const;
  void SetLines(std::vector<std::string> lines);
  // The lines joined by "\n".
  std::string Text() const;
  // Splits at "\r\n" or "\n".
  void SetText(const std::string& text);

  std::string ValueText() const override { return Text(); }
  void SetFromText(std::string_view text) override;

 private:
  std::vector<std::string> lines_;
};

}  // namespace payslip::ui
