/*
 * Checks how colours are built from hex numbers and text, packed back into a number and blended.
 * Comparisons are exact, so a channel that is swapped or rounded differently fails.
 */
#include "platform/math/color.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace platform::math {
namespace {

TEST(Color, FromHexReadsChannelsInOrder) {
  EXPECT_EQ(ColorFromHex(0xFF0000), kRed);
  EXPECT_EQ(ColorFromHex(0x00FF00), kGreen);
  EXPECT_EQ(ColorFromHex(0xFFFF00), kYellow);
  EXPECT_EQ(ColorFromHex(0x000000), kBlack);
  // The last byte is alpha: 0x80 is 128, which becomes 128/255 and not exactly a half.
  EXPECT_EQ(ColorFromHexRgba(0x0000FF80), Color(0, 0, 1, 128 / 255.0f));
  EXPECT_EQ(ColorFromHexRgba(0x00000000), kClear);
  EXPECT_EQ(ColorToHexRgba(ColorFromHexRgba(0x12345678)), 0x12345678u);
  // Channels are clamped before packing: 2 gives FF and -1 gives 00. The half is 127.5 and rounds
  // up to 0x80.
  EXPECT_EQ(ColorToHexRgba(Color(2, -1, 0.5f, 1)), 0xFF0080FFu);
}

// The # is optional and letter case is free, but the digit count must be exactly 6 or 8; six
// digits mean full alpha.
TEST(Color, ParsesSixOrEightHexDigitsAndRejectsTheRest) {
  struct Case {
    std::string_view text;
    std::optional<Color> expected;
  };
  for (const Case& c : std::vector<Case>{{"#FFFFFF", kWhite},
                                         {"ff0000", kRed},
                                         {"#0000ff00", Color(0, 0, 1, 0)},
                                         {"#00Ff00FF", kGreen},
                                         {"", std::nullopt},
                                         {"#", std::nullopt},
                                         {"#FFF", std::nullopt},
                                         {"#FFFFFFF", std::nullopt},
                                         {"#GGGGGG", std::nullopt},
                                         {"##FFFFFF", std::nullopt},
                                         {" FFFFFF", std::nullopt}}) {
    EXPECT_EQ(ParseColor(c.text), c.expected) << "'" << c.text << "'";
  }
}

TEST(Color, LerpBlendsEveryChannelIncludingAlpha) {
  EXPECT_EQ(Lerp(kBlack, kWhite, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  // kClear has alpha 0, so red and alpha both reach 0.25.
  EXPECT_EQ(Lerp(kClear, kRed, 0.25f), Color(0.25f, 0, 0, 0.25f));
  EXPECT_EQ(Lerp(kBlack, kWhite, 4.0f), kWhite);
}

}  // namespace
}  // namespace platform::math
