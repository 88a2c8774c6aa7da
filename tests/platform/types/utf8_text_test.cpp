#include "platform/types/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace payslip {
namespace {

struct LengthCase {
  const char* text;
  std::size_t characters;
};

TEST(Utf8Text, CountsCharacters) {
  const LengthCase cases[] = {
      {"", 0},
      {"ADMIN", 5},
      {"津贴", 2},               // three bytes each
      {"போக்கு", 6},              // Tamil letters and vowel signs
      {"€5", 2},                 // three-byte sign
      {"\xF0\x9F\x98\x80!", 2},  // four bytes
      {"a\xE4\xBA", 3},          // a character cut short counts byte by byte
      {"\xFF\xFE", 2},           // bytes that start nothing
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf8Length(c.text), c.characters);
  }
}

TEST(Utf8Text, PrefixesAndSlicesKeepWholeCharacters) {
  EXPECT_EQ(Utf8Prefix("交通津贴", 3), "交通津");
  EXPECT_EQ(Utf8Prefix("交通津贴", 9), "交通津贴");
  EXPECT_EQ(Utf8Prefix("ab", 0), "");
  EXPECT_EQ(Utf8Slice("交通津贴", 1, 2), "通津");
  EXPECT_EQ(Utf8Slice("交通", 5, 2), "");
  EXPECT_EQ(Utf8Offset("a交b", 2), 4u);
}

TEST(Utf8Text, ColumnsAreExactlyTheirWidth) {
  EXPECT_EQ(Utf8Column("交通", 4), "交通  ");
  EXPECT_EQ(Utf8Column("交通", 4, false), "  交通");
  EXPECT_EQ(Utf8Column("交通津贴费", 3), "交通津");
  EXPECT_EQ(Utf8Column("", 2, true, '-'), "--");
}

}  // namespace
}  // namespace payslip
