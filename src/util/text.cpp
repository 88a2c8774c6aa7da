/*
 * Provides text helpers that count characters rather than bytes. Every measurement and cut goes
 * through Utf8Length, Utf8Slice, Utf8Prefix and Utf8Offset, so a cut never lands inside a
 * character. Length clamps negative widths and counts to 0 for every caller. FitText is built on
 * PadLeft and PadRight, and TrimSpaces is built on TrimLeftSpaces.
 */
#include "util/text.h"

#include <algorithm>

#include "platform/types/utf8_text.h"

namespace payslip::util {
namespace {

std::size_t Length(int count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

}  // namespace

std::string SubText(std::string_view text, int start, int count) {
  // Positions before the first character produce nothing, like those after the last.
  const long long first = std::max(1LL, static_cast<long long>(start));
  // The sum is formed in long long, so start + count cannot overflow int. last is clipped to the
  // text's length: for "abcde", start 4 and count 5 give first 4 and last min(8, 5) = 5, so "de";
  // start 0 and count 2 give first 1 and last 1, so "a".
  const long long last =
      std::min(static_cast<long long>(start) + count - 1, static_cast<long long>(Utf8Length(text)));
  if (first > last) return "";
  return std::string(Utf8Slice(text, static_cast<std::size_t>(first - 1),
                               static_cast<std::size_t>(last - first + 1)));
}

std::string PadLeft(std::string_view text, int width, char fill) {
  std::string result(text);
  const std::size_t length = Utf8Length(text);
  // Only character counts are compared, so a multibyte character counts as one: "é" with width 3
  // and fill '0' gives "00é".
  if (length < Length(width)) result.insert(0, Length(width) - length, fill);
  return result;
}

std::string PadRight(std::string_view text, int width, char fill) {
  std::string result(text);
  const std::size_t length = Utf8Length(text);
  if (length < Length(width)) result.append(Length(width) - length, fill);
  return result;
}

std::string FitText(std::string_view text, int width, char side) {
  if (Utf8Length(text) > Length(width)) return std::string(Utf8Prefix(text, Length(width)));
  return side == 'R' ? PadRight(text, width, ' ') : PadLeft(text, width, ' ');
}

std::string RepeatChar(int count, char c) {
  if (c == '\0') return "";
  return std::string(Length(count), c);
}

std::string Spaces(int count) { return std::string(Length(count), ' '); }

std::string TrimLeftSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? "" : std::string(text.substr(first));
}

std::string TrimSpaces(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : TrimLeftSpaces(text.substr(0, last + 1));
}

std::string RemoveChars(std::string_view text, std::string_view charSet) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (charSet.find(c) == std::string_view::npos) result.push_back(c);
  }
  return result;
}

std::string ReplaceText(std::string_view text, std::string_view oldText, std::string_view newText) {
  if (Utf8Length(text) < 2 || oldText.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Matching compares bytes, and the scan resumes just past each replacement, so inserted text
    // is never rescanned: "aaa" with "a" -> "aa" gives "aaaaaa" at this stage.
    if (text.substr(i, oldText.size()) == oldText) {
      result += newText;
      i += oldText.size();
    } else {
      result.push_back(text[i++]);
    }
  }
  const std::size_t length = Utf8Length(text);
  // The result is cut back to the original character count, so the example above ends as "aaa".
  if (Utf8Length(result) > length) result.resize(Utf8Offset(result, length));
  return result;
}

}  // namespace payslip::util
