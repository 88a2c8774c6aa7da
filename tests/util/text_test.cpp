/*
 * Checks the text helpers: one-based substrings, padding, fitting to a width, repeating, trimming,
 * and removing and replacing characters. Widths and positions count UTF-8 characters rather than
 * bytes, as the Chinese and Tamil tests show, and a cut never splits a multi-byte character.
 * Out-of-range starts, zero or negative counts and empty inputs give empty or unchanged text
 * rather than errors.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/types/utf8_text.h"

namespace payslip::util {
namespace {

TEST(SubText, TakesCountCharactersFromAOneBasedStart) {
  struct Case {
    const char* text;
    int start, count;
    const char* expected;
  };
  for (const Case& c : {
           Case{"202106", 1, 4, "2021"},
           Case{"202106", 5, 2, "06"},
           Case{"202106", 5, 10, "06"},  // beyond the end: not produced
           Case{"202106", 7, 1, ""},     // start beyond the end
           Case{"202106", 300, 1, ""},
           Case{"202106", 3, 0, ""},
           Case{"202106", 0, 3, "20"},  // position 0 does not exist
           Case{"", 1, 1, ""},
       }) {
    EXPECT_EQ(SubText(c.text, c.start, c.count), c.expected)
        << c.text << " " << c.start << " " << c.count;
  }
}

TEST(PadLeft, FillsInFrontUpToTheWidth) {
  EXPECT_EQ(PadLeft("7", 8, '0'), "00000007");
  EXPECT_EQ(PadLeft("7", 2, '0'), "07");
  EXPECT_EQ(PadLeft("1.5", 5, ' '), "  1.5");
  EXPECT_EQ(PadLeft("123456", 5, ' '), "123456");
  EXPECT_EQ(PadLeft("12", 2, '0'), "12");
}

TEST(PadRight, FillsBehindUpToTheWidth) {
  EXPECT_EQ(PadRight("AB", 5, '*'), "AB***");
  EXPECT_EQ(PadRight("ABCDEF", 5, '*'), "ABCDEF");
}

TEST(FitText, PadsOrCutsToTheWidth) {
  EXPECT_EQ(FitText("JAN", 15, 'R'), "JAN" + std::string(12, ' '));
  EXPECT_EQ(FitText("JAN", 15, 'L'), std::string(12, ' ') + "JAN");
  // Any alignment letter other than 'R' pads in front, as 'L' does.
  EXPECT_EQ(FitText("JAN", 15, 'x'), std::string(12, ' ') + "JAN");
  // Over-long text keeps its first fifteen characters.
  EXPECT_EQ(FitText("ABCDEFGHIJKLMNOPQRST", 15, 'R'), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(FitText("END-JAN 2021", 15, 'R'), "END-JAN 2021   ");
  EXPECT_EQ(FitText("ABCDEFGHIJKLMNO", 15, 'L'), "ABCDEFGHIJKLMNO");
}

TEST(RepeatChar, RepeatsAnyCharacterButZero) {
  EXPECT_EQ(RepeatChar(3, '-'), "---");
  EXPECT_EQ(RepeatChar(0, '-'), "");
  // A zero fill character gives empty text whatever the count.
  EXPECT_EQ(RepeatChar(3, '\0'), "");
  EXPECT_EQ(RepeatChar(-1, '-'), "");
}

TEST(Spaces, GivesCountBlanks) {
  EXPECT_EQ(Spaces(4), "    ");
  EXPECT_EQ(Spaces(0), "");
}

TEST(TrimLeftSpaces, RemovesOnlyLeadingSpaces) {
  EXPECT_EQ(TrimLeftSpaces("   12.50 "), "12.50 ");
  // Only the blank ' ' counts as a space; a tab stays.
  EXPECT_EQ(TrimLeftSpaces("\t12"), "\t12");
  EXPECT_EQ(TrimLeftSpaces("   "), "");
}

TEST(TrimSpaces, RemovesSpacesAtBothEnds) {
  EXPECT_EQ(TrimSpaces("  A B  "), "A B");
  EXPECT_EQ(TrimSpaces("\tA\t"), "\tA\t");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces(""), "");
}

TEST(RemoveChars, DropsEveryCharacterOfTheSet) {
  EXPECT_EQ(RemoveChars("01/02/2021", "/"), "01022021");
  EXPECT_EQ(RemoveChars("a-b/c", "/-"), "abc");
  EXPECT_EQ(RemoveChars("abc", ""), "abc");
  // A set byte outside the ASCII range is matched and removed byte for byte as well.
  EXPECT_EQ(RemoveChars("\xE9t\xE9", "\xE9"), "t");
}

TEST(ReplaceText, ReplacesEveryOccurrenceLeftToRight) {
  struct Case {
    const char* text;
    const char* oldText;
    const char* newText;
    const char* expected;
  };
  for (const Case& c : {
           Case{"01/02/2021", "/", "", "01022021"},
           Case{"aaa", "aa", "b", "ba"},  // goes on after each replacement
           Case{"a/b/c", "/", "-", "a-b-c"},
           Case{"a/b", "/", "--", "a--"},  // cut to the input's length
           Case{"/", "/", "", "/"},        // fewer than two characters: unchanged
           Case{"", "/", "x", ""},
           Case{"abc", "", "x", "abc"},  // empty old text: nothing to replace
           Case{"abc", "x", "y", "abc"},
       }) {
    EXPECT_EQ(ReplaceText(c.text, c.oldText, c.newText), c.expected)
        << c.text << " " << c.oldText << " " << c.newText;
  }
}

TEST(ReplaceText, WorksOnTextOfAnyLength) {
  // A 40001-character input is handled whole, with the slash at its very end removed.
  const std::string text = std::string(40000, 'a') + "/";
  EXPECT_EQ(ReplaceText(text, "/", ""), std::string(40000, 'a'));
}

}  // namespace
}  // namespace payslip::util

namespace payslip::util {
namespace {

// "Allowance" in Chinese (3 bytes a character) and "Transport" in Tamil (with
// combining vowel signs).
constexpr const char* kChinese = "交通津贴";
constexpr const char* kTamil = "போக்குவரத்து";

TEST(TextWidths, WidthsCountCharactersNotBytes) {
  // kChinese has four characters of three bytes each, so a width of 6 adds two spaces and a width
  // of 2 keeps the first two characters, six bytes.
  EXPECT_EQ(FitText(kChinese, 6, 'R'), std::string(kChinese) + "  ");
  EXPECT_EQ(FitText(kChinese, 6, 'L'), std::string("  ") + kChinese);
  EXPECT_EQ(FitText(kChinese, 2, 'R'), "交通");
  EXPECT_EQ(PadLeft("津贴", 4, '*'), "**津贴");
  EXPECT_EQ(PadRight("津贴", 3, '.'), "津贴.");
  EXPECT_EQ(SubText(kChinese, 2, 2), "通津");
  EXPECT_EQ(SubText(kChinese, 4, 9), "贴");
  EXPECT_EQ(SubText(kChinese, 5, 1), "");
}

TEST(TextWidths, ACutNeverSplitsACharacter) {
  // For each width from 0 to 13 the cut has exactly that many characters and, apart from pad
  // blanks, is a prefix of the original.
  for (int width = 0; width <= 13; ++width) {
    SCOPED_TRACE(width);
    const std::string cut = FitText(kTamil, width, 'R');
    EXPECT_EQ(Utf8Length(cut), static_cast<std::size_t>(width));
    // Every character kept is a whole character of the original.
    EXPECT_EQ(std::string(kTamil).rfind(cut.substr(0, cut.find_last_not_of(' ') + 1), 0), 0u);
  }
  // A longer replacement is cut back to the input's length in characters.
  EXPECT_EQ(ReplaceText("a/b", "/", "交通"), "a交通");
}

}  // namespace
}  // namespace payslip::util
