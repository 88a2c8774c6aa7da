/*
 * Measures and cuts UTF-8 text by characters. CharacterSize decides how many bytes the character
 * at a position takes, and Utf8Length and Utf8Offset step through the text with it. Prefix, Slice
 * and Column all cut at the offset Utf8Offset returns.
 */
#include "platform/types/utf8_text.h"

namespace payslip {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the character that starts at `at`: the whole sequence when it is well
// formed, otherwise the single byte.
std::size_t CharacterSize(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t size = 1;
  // Lead bytes C2-DF, E0-EF and F0-F4 start 2-, 3- and 4-byte sequences; any other byte, including
  // a stray continuation byte, counts alone.
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
  }
  // A sequence cut off by the end, or broken by a non-continuation byte, counts as its lead byte
  // alone; the bytes after it are then sized on their own.
  if (at + size > text.size()) return 1;
  for (std::size_t i = 1; i < size; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 1;
  }
  return size;
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += CharacterSize(text, at)) ++count;
  return count;
}

std::size_t Utf8Offset(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (; count > 0 && at < text.size(); --count) at += CharacterSize(text, at);
  return at;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
  return text.substr(0, Utf8Offset(text, count));
}

std::string_view Utf8Slice(std::string_view text, std::size_t first, std::size_t count) {
  const std::string_view rest = text.substr(Utf8Offset(text, first));
  return Utf8Prefix(rest, count);
}

std::string Utf8Column(std::string_view text, std::size_t width, bool leftAligned, char fill) {
  std::string cell(Utf8Prefix(text, width));
  const std::size_t length = Utf8Length(cell);
  if (length < width) {
    if (leftAligned) {
      cell.append(width - length, fill);
    } else {
      cell.insert(0, width - length, fill);
    }
  }
  return cell;
}

}  // namespace payslip
