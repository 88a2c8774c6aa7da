/*
 * Checks that SameKey treats two texts as the same when they differ only by trailing blanks, while
 * leading blanks, case and any other extra character still count. It also checks that KeyText
 * strips trailing blanks only.
 */
#include "lines/text_keys.h"

#include <gtest/gtest.h>

namespace payslip::lines {
namespace {

TEST(TextKeys, TrailingBlanksDoNotCount) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // "E0001" and "E00010" differ because the extra character is a digit, not a blank. "" and "   "
  // match because both are blank.
  const Case cases[] = {
      {"ADMIN", "ADMIN", true},   {"ADMIN   ", "ADMIN", true}, {"", "   ", true},
      {" ADMIN", "ADMIN", false}, {"ADMIN", "admin", false},   {"CDAC    ", "CDAC", true},
      {"E0001", "E00010", false},
  };
  // Each pair is checked in both orders, so the rule must not depend on which argument is the
  // longer one.
  for (const Case& c : cases) {
    EXPECT_EQ(SameKey(c.a, c.b), c.same) << "'" << c.a << "' '" << c.b << "'";
    EXPECT_EQ(SameKey(c.b, c.a), c.same) << "'" << c.b << "' '" << c.a << "'";
  }
  EXPECT_EQ(KeyText("WOLFRAMZ  "), "WOLFRAMZ");
  // Leading and inner blanks survive; only the trailing run is removed.
  EXPECT_EQ(KeyText("  A B  "), "  A B");
  EXPECT_EQ(KeyText("    "), "");
}

}  // namespace
}  // namespace payslip::lines
