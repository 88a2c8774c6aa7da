/*
 * Text helpers for reading field values: one trims trailing blanks, the other parses a whole
 * decimal index.
 */
#include "platform/ui/text_value.h"

#include <charconv>

namespace payslip::ui {

std::string_view TrimTrailing(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::optional<int> ParseIndex(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects "4x", empty text and values outside int. from_chars accepts a leading minus but not a
  // plus or blanks.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace payslip::ui
