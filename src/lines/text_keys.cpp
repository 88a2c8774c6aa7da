/*
 * Handles fixed-width key texts, dropping trailing blanks when a key is copied and when two keys
 * are compared.
 */
#include "lines/text_keys.h"

namespace payslip::lines {
namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  // An empty or all-blank text has no non-blank character and trims to empty.
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

}  // namespace

std::string KeyText(std::string_view text) { return std::string(Trimmed(text)); }

bool SameKey(std::string_view a, std::string_view b) { return Trimmed(a) == Trimmed(b); }

}  // namespace payslip::lines
