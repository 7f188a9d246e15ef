/*
 * Checks the stock livery pictures and the mapping that lays them over a vehicle body. Pictures
 * are compared byte for byte, to show that each number has its own picture and gives it again on a
 * second call. The mapping is tried as a round trip: a body point and its normal become a UV,
 * which is then looked up as a face and a place on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "content/liveries/livery_art.hpp"
#include "content/liveries/livery_atlas.hpp"

namespace {

using content::LiveryFace;
using content::StockLivery;

// v runs upwards while image rows run downwards, hence 1 - v. Keep u below 1 and v above 0, or the
// index leaves the picture.
std::vector<std::uint8_t> Pixel(const platform::Image& image, float u, float v) {
  const int x = static_cast<int>(u * static_cast<float>(image.width));
  const int y = static_cast<int>((1.0f - v) * static_cast<float>(image.height));
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

TEST(StockLiveries, NinetyFourPicturesEachDifferentNonePlainTheSameEveryTime) {
  std::set<std::vector<std::uint8_t>> seen;
  for (int n = 0; n < content::kStockLiveryCount; ++n) {
    SCOPED_TRACE(n);
    const platform::Image image = StockLivery(n);
    ASSERT_EQ(image.width, content::kLiveryWidth);
    ASSERT_EQ(image.height, content::kLiveryHeight);
    std::set<std::vector<std::uint8_t>> colours;
    // Looks at one pixel in 97; the factor 4 keeps `i` on a red byte.
    for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97) {
      colours.insert({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
    }
    EXPECT_GE(colours.size(), 3u) << "a plain livery";
    EXPECT_TRUE(seen.insert(image.rgba).second) << "the same picture as an earlier livery";
    EXPECT_EQ(StockLivery(n).rgba, image.rgba);
  }
  // Numbers past the end wrap round, so count + 5 gives livery 5.
  EXPECT_EQ(StockLivery(content::kStockLiveryCount + 5).rgba, StockLivery(5).rgba);
}

TEST(StockLiveries, TheGlassPatchStaysPaleSoTheWindowsStayClear) {
  for (int n : {0, 17, 93}) {
    const platform::Vec2 glass = content::LiveryGlassUV();
    for (std::uint8_t channel : Pixel(StockLivery(n), glass.x, glass.y)) EXPECT_GT(channel, 220);
  }
}

// `across` and `up` are fractions of the face, from 0 to 1.
struct UvCase {
  platform::Vec3 position, normal;
  LiveryFace face;
  float across, up;
};

// A body 2 wide (x −1 … 1), from y 0.5 to 2.5, from z −5 (rear) to 5 (front).
TEST(LiveryAtlas, EachFaceLandsInItsRegionAsSeenFromOutside) {
  content::VehicleFrame frame;
  frame.halfWidth = 1.0f;
  frame.bottom = 0.5f;
  frame.top = 2.5f;
  frame.front = 5.0f;
  frame.rear = -5.0f;
  const UvCase cases[] = {
      {{-1, 0.5f, 5}, {-1, 0, 0}, LiveryFace::Left, 0.0f, 0.0f},    // left side: the front at the left edge
      {{-1, 2.5f, -5}, {-1, 0, 0}, LiveryFace::Left, 1.0f, 1.0f},
      {{1, 0.5f, 5}, {1, 0, 0}, LiveryFace::Right, 1.0f, 0.0f},     // right side: the front at the right edge
      {{1, 1.5f, 0}, {1, 0, 0}, LiveryFace::Right, 0.5f, 0.5f},
      {{1, 0.5f, 5}, {0, 0, 1}, LiveryFace::Front, 0.0f, 0.0f},     // in front the right side is at the left
      {{1, 0.5f, -5}, {0, 0, -1}, LiveryFace::Rear, 1.0f, 0.0f},    // behind it is at the right
      {{-0.8f, 2.5f, 4.5f}, {0, 1, 0}, LiveryFace::Roof, 0.05f, 0.1f},
  };
  // For the roof point, `across` runs from front to rear, (5 - 4.5) / 10 = 0.05, and `up` from the
  // left side to the right, (-0.8 + 1) / 2 = 0.1.
  for (const UvCase& c : cases) {
    const platform::Vec2 uv = content::LiveryUV(frame, c.position, c.normal);
    const content::LiveryPlace place = content::LiveryPlaceAt(uv.x, uv.y);
    EXPECT_EQ(place.face, c.face);
    EXPECT_NEAR(place.across, c.across, 1e-4f);
    EXPECT_NEAR(place.up, c.up, 1e-4f);
  }
}

}  // namespace
