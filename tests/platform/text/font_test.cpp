/*
 * Tests the font from file to laid-out text. Font turns text into one quad per visible glyph and
 * adds glyphs to its atlas when a character is first needed in a size; LayoutText places such
 * quads in a box with y down. A missing or unreadable file gives a fallback font of boxes instead
 * of a failure, so the caller has a usable font in either case.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/log.hpp"
#include "platform/text/font.hpp"
#include "platform/text/text_layout.hpp"

namespace {

using platform::text::Font;
using platform::text::LayoutOptions;

TEST(Font, DefaultFontLoadsAndGrowsItsAtlasOnDemand) {
  auto font = Font::Load(platform::text::kDefaultFontPath);
  ASSERT_FALSE(font->isFallback());
  EXPECT_EQ(font->name(), "DejaVuSans");
  const auto before = font->atlas().version;
  const auto quads = font->Quads("Gaji", 24.0f);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_GT(font->atlas().version, before);
  const auto after = font->atlas().version;
  font->Quads("Gaji", 24.0f);
  EXPECT_EQ(font->atlas().version, after) << "glyphs already there are not added again";
  // A glyph's uv rectangle holds coverage.
  const auto& atlas = font->atlas();
  // Scaling the uv rectangle by the atlas size gives the glyph's pixels; those above 128 count as
  // covered.
  int covered = 0;
  for (int y = int(quads[0].uvMin.y * atlas.height); y < int(quads[0].uvMax.y * atlas.height); ++y) {
    for (int x = int(quads[0].uvMin.x * atlas.width); x < int(quads[0].uvMax.x * atlas.width); ++x) {
      covered += atlas.pixels[std::size_t(y) * atlas.width + x] > 128;
    }
  }
  EXPECT_GT(covered, 20);
  EXPECT_LT(quads[0].min.y, 0.0f) << "glyphs sit above the baseline (y down)";
}

TEST(Font, MeasuresWidthsThatGrowWithTextAndSize) {
  auto font = Font::Default();
  EXPECT_EQ(font->MeasureWidth("", 20.0f), 0.0f);
  EXPECT_GT(font->MeasureWidth("WW", 20.0f), font->MeasureWidth("W", 20.0f));
  // Twice the size gives about twice the width; 2 pixels are allowed for advances that do not
  // scale exactly.
  EXPECT_NEAR(font->MeasureWidth("Rp 5.000", 40.0f), 2.0f * font->MeasureWidth("Rp 5.000", 20.0f), 2.0f);
}

TEST(Font, MissingOrBrokenFileLogsOneLineAndFallsBackToBoxes) {
  const std::string broken = testing::TempDir() + "broken.ttf";
  std::ofstream(broken) << "not a font";
  for (const std::string& path : {std::string("/no/such/font.ttf"), broken}) {
    platform::LogCapture log;
    auto font = Font::Load(path);
    EXPECT_TRUE(font->isFallback());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << path;
    // Four characters but three boxes: the space gets none.
    EXPECT_EQ(font->Quads("ab c", 20.0f).size(), 3u) << "a box per visible glyph";
    EXPECT_GT(font->MeasureWidth("ab", 20.0f), 0.0f);
  }
}

TEST(Font, BadUtf8DecodesAsReplacementCharacters) {
  // C3 announces a second byte but 28 is not a valid one, so C3 alone is replaced and 28 is
  // decoded as "(". F0 9F begins a four-byte sequence that the string cuts off, and gives one
  // replacement for both bytes.
  const std::string bad = "a\xC3\x28\xF0\x9F";
  std::size_t i = 0;
  std::vector<char32_t> cps;
  while (i < bad.size()) cps.push_back(platform::text::NextCodepoint(bad, i));
  EXPECT_EQ(cps, (std::vector<char32_t>{U'a', 0xFFFD, U'(', 0xFFFD}));
}

TEST(TextLayout, AlignsLinesInTheBoxAndWrapsAtSpaces) {
  auto font = Font::Default();
  LayoutOptions options;
  options.pixelSize = 20.0f;
  options.horizontal = platform::text::HorizontalAlign::kRight;
  options.vertical = platform::text::VerticalAlign::kBottom;
  const auto layout = platform::text::LayoutText(*font, "Satu Dua Tiga", {200, 100}, options);
  EXPECT_EQ(layout.lines, 1);
  float maxX = 0.0f, maxY = 0.0f;
  for (const auto& q : layout.quads) {
    maxX = std::max(maxX, q.max.x);
    maxY = std::max(maxY, q.max.y);
  }
  EXPECT_NEAR(maxX, 200.0f, 3.0f);
  // The "g" of "Tiga" hangs below the baseline and brings the line close to the bottom edge.
  EXPECT_NEAR(maxY, 100.0f, 3.0f);

  const auto wrapped = platform::text::LayoutText(*font, "Satu Dua Tiga\nEmpat", {60, 100}, options);
  // Three lines come from wrapping at the spaces within 60 pixels, the fourth from the line break.
  EXPECT_EQ(wrapped.lines, 4);
  EXPECT_LE(wrapped.size.x, 60.0f);
}

}  // namespace

namespace {

TEST(Font, FullAtlasGrowsAndSaysSo) {
  auto font = Font::Load(platform::text::kDefaultFontPath);
  // The counter is static rather than kept per font, so only its change tells anything.
  const auto restarts = Font::AtlasRestarts();
  const int firstSize = font->atlas().width;
  std::string all;
  for (char c = '!'; c <= '~'; ++c) all += c;
  // 94 characters in 11 sizes (40 to 120 in steps of 8) ask for 1034 glyph images, more than the
  // first atlas holds.
  for (int size = 40; size <= 120; size += 8) font->Quads(all, static_cast<float>(size));
  EXPECT_GT(font->atlas().width, firstSize);
  EXPECT_GT(Font::AtlasRestarts(), restarts);
  // Quads made after the last restart point inside the atlas.
  for (const auto& q : font->Quads(all, 120.0f)) {
    // uv values are fractions of the atlas size, so growth outdates quads made earlier; the ones
    // checked here are made afresh.
    EXPECT_GE(q.uvMin.x, 0.0f);
    EXPECT_LE(q.uvMax.x, 1.0f);
    EXPECT_LE(q.uvMax.y, 1.0f);
  }
}

}  // namespace
