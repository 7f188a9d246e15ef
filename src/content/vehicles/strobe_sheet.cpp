/*
 * Paints a 128 by 32 pixel image in memory and hands it out as a texture cached under a fixed
 * asset key. Each pixel works out its frame, then its segment within that frame, and the matching
 * bit of kLit makes it bright or nearly black.
 */
#include "content/vehicles/strobe_sheet.hpp"

#include <array>
#include <cstdint>

namespace content {

std::shared_ptr<platform::Texture> StrobeSheet(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::Texture>("Vehicle/StroboSheet", [] {
    constexpr int kTileWidth = 32, kTileHeight = 16, kSegments = 4;
    // Which of the four segments each frame lights, frames left to right, top row first.
    constexpr std::array<std::uint8_t, kStrobeSheetColumns * kStrobeSheetRows> kLit{
        0b1000, 0b0100, 0b0010, 0b0001, 0b1010, 0b0101, 0b1111, 0b0000};
    platform::Image image;
    image.width = kTileWidth * kStrobeSheetColumns;
    image.height = kTileHeight * kStrobeSheetRows;
    image.rgba.assign(static_cast<std::size_t>(image.width * image.height * 4), 0);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const int frame = (y / kTileHeight) * kStrobeSheetColumns + x / kTileWidth;
        const int in_x = x % kTileWidth, in_y = y % kTileHeight;
        const int segment = in_x * kSegments / kTileWidth;
        // A dark seam between segments and round the edge of each frame.
        const bool seam = in_x % (kTileWidth / kSegments) == 0 || in_y == 0 || in_y == kTileHeight - 1;
        // The highest of the four bits is the leftmost segment. In frame 1 (0b0100), in_x = 10
        // gives segment 1, a shift by 2 and a set bit, so the pixel is lit.
        const bool lit = !seam && (kLit[static_cast<std::size_t>(frame)] >> (kSegments - 1 - segment) & 1u);
        std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
        const std::uint8_t v = lit ? 255 : 10;
        p[0] = p[1] = p[2] = v;
        p[3] = 255;
      }
    }
    auto texture = std::make_shared<platform::Texture>("StroboSheet", std::move(image));
    // Smoothing or mipmaps would blend neighbouring frames at their edges.
    texture->filter = platform::TextureFilter::Nearest;
    texture->mipmaps = false;
    return texture;
  });
}

}  // namespace content
