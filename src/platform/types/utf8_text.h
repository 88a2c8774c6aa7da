#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8. Widths and positions count characters (code points), never bytes, and
// a cut never splits a character. A byte that does not start or continue a valid
// sequence counts as one character of its own, so damaged text is never made worse.
namespace payslip {

// Number of characters of `text`.
std::size_t Utf8Length(std::string_view text);

// Byte offset where character `count` (0-based) begins; text.size() when `text` has
// `count` characters or fewer.
std::size_t Utf8Offset(std::string_view text, std::size_t count);

// The first `count` characters of `text` (all of it when shorter).
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

// `count` characters of `text` from character `first` (0-based); empty beyond the end.
std::string_view Utf8Slice(std::string_view text, std::size_t first, std::size_t count);

// `text` made exactly `width` characters wide for a printed column: cut to its first
// `width` characters, or filled with `fill` on the right (leftAligned) or on the left.
std::string Utf8Column(std::string_view text, std::size_t width, bool leftAligned = true,
                       char fill = ' ');

}  // namespace payslip
