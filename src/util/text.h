#pragma once

#include <string>
#include <string_view>

// Fixed-width text helpers over UTF-8 text. Positions, widths and lengths count
// characters, never bytes, and a cut never splits a character. Positions are 1-based;
// "space" means character 32 only. Negative widths and counts act as 0.
namespace payslip::util {

// The characters at positions start to start + count - 1 that exist in `text`; empty
// when start lies beyond the end.
std::string SubText(std::string_view text, int start, int count);

// `text` with `fill` put in front until it is `width` long; unchanged when not shorter.
std::string PadLeft(std::string_view text, int width, char fill);

// `text` with `fill` appended until it is `width` long; unchanged when not shorter.
std::string PadRight(std::string_view text, int width, char fill);

// `text` made exactly `width` long: cut to its first `width` characters when longer;
// when shorter, spaces appended for side 'R' and put in front for any other side.
std::string FitText(std::string_view text, int width, char side);

// `count` copies of `c`; empty when `c` is the zero character.
std::string RepeatChar(int count, char c);

// `count` spaces.
std::string Spaces(int count);

// `text` without its leading spaces.
std::string TrimLeftSpaces(std::string_view text);

// `text` without its leading and trailing spaces.
std::string TrimSpaces(std::string_view text);

// `text` without every character that occurs in `charSet` ("01/02/2021", "/" -> "01022021").
std::string RemoveChars(std::string_view text, std::string_view charSet);

// Every occurrence of `oldText`, scanning left to right and going on after each
// replacement, replaced by `newText`; the result is then cut to the length of `text`, so
// a longer `newText` can lose the tail. Text shorter than two characters and an empty
// `oldText` give `text` unchanged.
std::string ReplaceText(std::string_view text, std::string_view oldText, std::string_view newText);

}  // namespace payslip::util
