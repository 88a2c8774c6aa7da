/*
 * Pins down FormatFloat, which writes a double or a Money by a picture pattern. A pattern uses '0'
 * and '#' digit placeholders, ',' grouping, the first '.' as the decimal point, quoted literal
 * text, and up to three ';' sections for positive, negative and zero values. Rounding is half away
 * from zero on the decimal value, and a negative zero is never written. An empty picture, more
 * than 18 integer digits or a non-finite value gives general text, and an exponent picture throws
 * UtilError.
 */
#include "util/number_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "util/util_error.h"

namespace payslip::util {
namespace {

// One pattern, a value, and the text expected back; every table below uses it.
struct Case {
  const char* pattern;
  double value;
  const char* text;
};

TEST(FormatFloat, WritesThePatternsOfThePayslip) {
  for (const Case& c : {
           Case{"#,##0.00", 1234.5, "1,234.50"},
           Case{"#,##0.00", 0, "0.00"},
           Case{"#,##0.00", 0.5, "0.50"},
           Case{"#,##0.00", 999.999, "1,000.00"},
           Case{"#,##0.00", 1234567.891, "1,234,567.89"},
           Case{"#,##0.00", 123, "123.00"},
           Case{"#,###0.00", 1234567.5, "1,234,567.50"},
           Case{"#,###0.00", 0, "0.00"},
           Case{"#,###0.00", 12.3, "12.30"},
           Case{"##,##0.00", 1234.5, "1,234.50"},
           Case{"##,##0.00", 123456789, "123,456,789.00"},
           Case{"0.00", 12, "12.00"},
           Case{"0.00", 1234567.5, "1234567.50"},
           Case{"0.00", 0.004, "0.00"},
           Case{"0.00", 0.005, "0.01"},
           Case{"0.0000", 1.23456, "1.2346"},
           Case{"0.0000", 0.7, "0.7000"},
           Case{"0.00%", 20, "20.00%"},
           Case{"0.00%", 17.5, "17.50%"},
           Case{"( #,##0.00 )", 1500, "( 1,500.00 )"},
           Case{"( #,##0.00 )", 0.25, "( 0.25 )"},
       }) {
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
  EXPECT_EQ(FormatFloat("0.00", 12), "12.00");  // counts
}

// The minus goes just before the first digit, after literal text such as "( " and ahead of any '%'
// suffix.
TEST(FormatFloat, PutsTheMinusInFrontOfTheFirstDigitPlaceholder) {
  for (const Case& c : {
           Case{"#,##0.00", -1234.5, "-1,234.50"},
           Case{"#,##0.00", -5, "-5.00"},
           Case{"#,###0.00", -1234567.5, "-1,234,567.50"},
           Case{"0.00", -0.5, "-0.50"},
           Case{"( #,##0.00 )", -1500, "( -1,500.00 )"},
           Case{"0.00%", -3, "-3.00%"},
       }) {
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

// Each value is rounded as it reads in decimal, not by its nearest binary double. 2.675 is stored
// slightly below 2.675 yet gives 2.68, and 0.1 + 0.2 gives 0.30.
TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  for (const Case& c : {
           Case{"0.00", 2.675, "2.68"},
           Case{"0.00", -2.675, "-2.68"},
           Case{"0.00", 1.005, "1.01"},
           Case{"0.00", 2.345, "2.35"},
           Case{"0.00", 2.344999, "2.34"},
           Case{"0", 2.5, "3"},
           Case{"0", -2.5, "-3"},
           Case{"#,##0.00", 0.1 + 0.2, "0.30"},
       }) {
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

// A value that rounds to zero is written unsigned. With a negative section present, -0.004 takes
// the positive section and gives "0.00", not "(0.00)".
TEST(FormatFloat, NeverWritesANegativeZero) {
  EXPECT_EQ(FormatFloat("0.00", -0.001), "0.00");
  EXPECT_EQ(FormatFloat("#,##0.00", -0.0), "0.00");
  EXPECT_EQ(FormatFloat("0.00;(0.00)", -0.004), "0.00");
}

TEST(FormatFloat, FollowsTheDigitPlaceholderRules) {
  for (const Case& c : {
           Case{"#.##", 0.5, ".5"},
           Case{"#.##", 5, "5"},  // no point without decimals
           Case{"#.##", 0, ""},
           Case{"0.##", 1.2, "1.2"},
           Case{"0.0#", 1.2, "1.2"},
           Case{"0.#0", 1.2, "1.20"},  // the rightmost 0 sets the decimals always shown
           Case{"000", 7, "007"},
           Case{"0", 1234.4, "1234"},
           Case{"#,##0", 1234567, "1,234,567"},
           Case{"0,000", 5, "0,005"},
           Case{"0.00.0", 1.25, "1.250"},  // later points are ignored
           Case{".00", 12.5, "12.50"},
           Case{"#0.00 'SGD'", 5, "5.00 SGD"},
           Case{"\"#\"0", 5, "#5"},
       }) {
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

// The rounded value picks the section. -0.001 takes the zero section because it rounds to zero. An
// empty negative section falls back to the first section with a minus sign, and an empty zero
// section falls back to the first.
TEST(FormatFloat, ChoosesTheSectionBySign) {
  for (const Case& c : {
           Case{"0.00;(0.00)", 5, "5.00"},
           Case{"0.00;(0.00)", -5, "(5.00)"},
           Case{"0.00;(0.00)", 0, "0.00"},
           Case{"0.00;(0.00);'nil'", 0, "nil"},
           Case{"0.00;(0.00);'nil'", -0.001, "nil"},
           Case{"0.00;;'nil'", -5, "-5.00"},  // empty negative section: the first, signed
           Case{"0.00;(0.00);", 0, "0.00"},
           Case{"0.00';';(0)", -1, "(1)"},  // a quoted ';' does not split
           Case{"0.00';';(0)", 1, "1.00;"},
       }) {
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
}

TEST(FormatFloat, WritesGeneralTextWithoutAPicture) {
  for (const Case& c : {
           Case{"", 1234.5, "1234.5"}, Case{"", -0.25, "-0.25"}, Case{"", 0, "0"},
           Case{"", 1e20, "1E20"}, Case{"", 0.000001, "1E-6"},
           Case{"", 1.0 / 3, "0.333333333333333"}, Case{";0.00", 5, "5"},
           Case{"0.00", 1e20, "1E20"},  // more than 18 integer digits
       }) {
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
  }
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
}

TEST(FormatFloat, RejectsScientificPatterns) {
  // An unquoted E+ makes the pattern throw, while the same letters in quotes are literal text.
  EXPECT_THROW(FormatFloat("0.00E+00", 5.0), UtilError);
  EXPECT_EQ(FormatFloat("0 'E+'", 5.0), "5 E+");
}

TEST(FormatFloat, WritesMoneyExactly) {
  struct MoneyCase {
    const char* pattern;
    Money value;
    const char* text;
  };
  for (const MoneyCase& c : {
           // These values are formatted from their exact decimals. -2.005 rounds away from zero to
           // -2.01, and the last case keeps all fifteen integer digits, more than a double holds
           // exactly, with .5807 rounding to .58.
           MoneyCase{"#,##0.00", Money::Parse("1234.5"), "1,234.50"},
           MoneyCase{"#,##0.00", Money::Parse("-1234.5"), "-1,234.50"},
           MoneyCase{"#,##0.00", Money::Parse("2.675"), "2.68"},
           MoneyCase{"#,##0.00", Money::Parse("-2.005"), "-2.01"},
           MoneyCase{"#,##0.00", Money::Parse("-0.004"), "0.00"},
           MoneyCase{"0.0000", Money::Parse("1.2345"), "1.2345"},
           MoneyCase{"0.00", Money::FromUnits(12), "12.00"},
           MoneyCase{"##,##0.00", Money::Parse("922337203685477.5807"), "922,337,203,685,477.58"},
           MoneyCase{"( #,##0.00 )", Money::FromUnits(1500), "( 1,500.00 )"},
       }) {
    EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.value.ToText(4);
  }
}

}  // namespace
}  // namespace payslip::util
