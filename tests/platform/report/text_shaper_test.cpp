/*
 * Tests the text shaper, which lays out text as placed glyphs measured in points and can also
 * measure text in millimetres. Shape takes the text, a font, a width, a wrap flag and an
 * alignment, and returns the layout by reference. When every glyph can be placed directly the
 * result is marked plain and holds glyphs. Underlined text, or text with a missing glyph, is not
 * plain and keeps a Pango layout instead. FamilyFor maps common layout font families to Liberation
 * fonts and passes other names through unchanged.
 */
#include "platform/report/text_shaper.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/report/units.h"

namespace payslip::report {
namespace {

TEST(TextShaper, PlainTextKeepsItsGlyphsLeftToRightOnOneBaseline) {
  TextShaper shaper;
  Font font;
  // A width of 0 without wrapping keeps the text on one line. The result is returned by reference,
  // so it is read while the shaper is still in scope.
  const ShapedText& shaped = shaper.Shape("NETT PAY", font, 0, false, Alignment::kLeft);
  ASSERT_TRUE(shaped.plain);
  ASSERT_EQ(shaped.glyphs.size(), 8u);
  EXPECT_DOUBLE_EQ(shaped.glyphs.front().x, 0);
  for (std::size_t i = 1; i < shaped.glyphs.size(); ++i) {
    EXPECT_GT(shaped.glyphs[i].x, shaped.glyphs[i - 1].x);
    EXPECT_DOUBLE_EQ(shaped.glyphs[i].y, shaped.glyphs[0].y);
  }
  // Arial 8 at 72 dpi: the baseline sits about 7 points down, the text is
  // about 8 points high, and "NETT PAY" is about 37 points wide.
  EXPECT_NEAR(shaped.glyphs[0].y, 7.2, 0.5);
  EXPECT_NEAR(shaped.height, 9.2, 0.5);
  EXPECT_NEAR(shaped.width, 37, 3);
  // The first glyph's font resolves to a scaled font that drawing can use.
  EXPECT_NE(shaper.ScaledFont(shaped.glyphs[0].font), nullptr);
}

TEST(TextShaper, MeasureAgreesWithTheKeptLayout) {
  TextShaper shaper;
  Font font;
  font.bold = true;
  TextExtent extent = shaper.Measure("TOTAL EARNINGS", font, 0, false);
  const ShapedText& shaped = shaper.Shape("TOTAL EARNINGS", font, 0, false, Alignment::kLeft);
  // Measure reports millimetres and Shape reports points. Exact equality after PointsToMm shows
  // both come from the same layout.
  EXPECT_DOUBLE_EQ(extent.width, PointsToMm(shaped.width));
  EXPECT_DOUBLE_EQ(extent.height, PointsToMm(shaped.height));
  font.bold = false;
  // Plain text measures narrower than the same text in bold.
  EXPECT_LT(shaper.Measure("TOTAL EARNINGS", font, 0, false).width, extent.width);
}

TEST(TextShaper, WrappedTextIsAlignedInItsWidth) {
  TextShaper shaper;
  Font font;
  double textWidth = MmToPoints(shaper.Measure("Balance", font, 0, false).width);
  const ShapedText& centred = shaper.Shape("Balance", font, 60, true, Alignment::kCenter);
  ASSERT_TRUE(centred.plain);
  // The text is centred in 60 mm. With 60 mm ≈ 170.08 pt and text 40 pt wide, the first glyph
  // starts near (170.08 − 40) / 2 ≈ 65 pt.
  EXPECT_NEAR(centred.glyphs.front().x, (MmToPoints(60) - textWidth) / 2, 0.5);

  std::string words =
      "This is a computer generated report. Please inform Head/Payroll of HR "
      "Division immediately should there be any discrepancy in this statement.";
  const ShapedText& wrapped = shaper.Shape(words, font, 50, true, Alignment::kLeft);
  ASSERT_TRUE(wrapped.plain);
  double lastBaseline = wrapped.glyphs.back().y;
  // Three line steps of 8 points each is 24 points. A last baseline more than that below the first
  // one means at least four lines.
  EXPECT_GT(lastBaseline, wrapped.glyphs.front().y + 3 * 8);  // four lines or more
  // Wrapping keeps every glyph's start within the 50 mm width.
  for (const PlacedGlyph& glyph : wrapped.glyphs) EXPECT_LE(glyph.x, MmToPoints(50));
}

TEST(TextShaper, UnderlinedOrMissingGlyphsAreLeftToPango) {
  TextShaper shaper;
  Font font;
  font.underline = true;
  const ShapedText& underlined = shaper.Shape("MSG", font, 0, false, Alignment::kLeft);
  EXPECT_FALSE(underlined.plain);
  // A result that is not plain has no glyphs; drawing has to use its layout instead.
  EXPECT_TRUE(underlined.glyphs.empty());
  EXPECT_NE(underlined.layout, nullptr);
  // A private-use character has no glyph in any installed font.
  const ShapedText& missing = shaper.Shape("A\xee\x80\x80", Font{}, 0, false, Alignment::kLeft);
  EXPECT_FALSE(missing.plain);
}

TEST(TextShaper, LayoutFamiliesMapToLiberation) {
  // Each of the three common families maps to its Liberation match, and any other family name is
  // returned as it is.
  EXPECT_EQ(TextShaper::FamilyFor("Arial"), "Liberation Sans");
  EXPECT_EQ(TextShaper::FamilyFor("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(TextShaper::FamilyFor("Courier New"), "Liberation Mono");
  EXPECT_EQ(TextShaper::FamilyFor("DejaVu Sans"), "DejaVu Sans");
}

}  // namespace
}  // namespace payslip::report
