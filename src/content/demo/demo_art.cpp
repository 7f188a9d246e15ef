/*
 * Computes the demo's textures from pixel coordinates and assembles the bus from boxes and
 * cylinders, so none of it is loaded from disk. The texture functions start from a blank 64 by 64
 * image, overwrite every pixel and move the result into a named texture.
 */
#include "content/demo/demo_art.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/color.hpp"
#include "platform/render/mesh_builder.hpp"

namespace content {
namespace {

using platform::Color;
using platform::Image;
using platform::Vec3;

// Four bytes per pixel, all 255, which is opaque white.
Image Blank(int size) { return Image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)}; }

// The caller must keep x and y inside the image. Channels are clamped to 0..1 and the scaled value
// is truncated, so 0.5 becomes 127.
void Put(Image& image, int x, int y, const Color& c) {
  std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
}

}  // namespace

std::shared_ptr<platform::Texture> MakeGroundTexture() {
  Image image = Blank(64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Only two edges carry the seam, so tiles laid side by side show a line two pixels wide, not
      // four.
      const bool seam = x < 2 || y < 2;
      // A repeating speckle from 0 to 10/11: x = 3, y = 2 gives 47 % 11 = 3, so n is about 0.27.
      const float n = static_cast<float>((x * 7 + y * 13) % 11) / 11.0f;
      Put(image, x, y, seam ? Color(0.42f, 0.55f, 0.30f, 1) : Color(0.30f + n * 0.04f, 0.48f + n * 0.05f, 0.22f, 1));
    }
  }
  return std::make_shared<platform::Texture>("Demo/Ground", std::move(image));
}

std::shared_ptr<platform::Texture> MakeCrateTexture() {
  Image image = Blank(64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool frame = x < 5 || x > 58 || y < 5 || y > 58 || std::abs(x - y) < 3;
      // Depends on y alone, so the grain runs in rows; it darkens red and green by 0 to 0.2.
      const float grain = static_cast<float>((y * 5) % 9) / 40.0f;
      Put(image, x, y, frame ? Color(0.45f, 0.28f, 0.12f, 1) : Color(0.78f - grain, 0.56f - grain, 0.30f, 1));
    }
  }
  return std::make_shared<platform::Texture>("Demo/Crate", std::move(image));
}

std::shared_ptr<platform::Texture> MakeStripeSheet() {
  Image image = Blank(64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int frame = y / 16, row = y % 16;
      // Lit blocks are 8 pixels wide and shift by one block per frame, so the four frames
      // alternate between two patterns. The dark rows above and below keep neighbouring frames
      // apart.
      const bool lit = row >= 3 && row < 13 && ((x / 8 + frame) % 2 == 0);
      Put(image, x, y, lit ? Color(1, 1, 1, 1) : Color(0.05f, 0.05f, 0.05f, 1));
    }
  }
  return std::make_shared<platform::Texture>("Demo/Stripes", std::move(image));
}

std::shared_ptr<platform::Mesh> MakeBusMesh() {
  const Color body = platform::math::ColorFromHex(0xE8B020);
  const Color glass = platform::math::ColorFromHex(0x24364A);
  const Color trim = platform::math::ColorFromHex(0x2A2A2A);
  const Color tyre = platform::math::ColorFromHex(0x161616);
  platform::MeshBuilder b;
  b.AddBox(Vec3(0, 1.55f, 0), Vec3(2.3f, 2.1f, 8.0f), body);          // body
  // Slightly wider than the body, so the glass stands 0.02 out on each side instead of sharing the
  // body's plane.
  b.AddBox(Vec3(0, 2.05f, 0.1f), Vec3(2.34f, 0.8f, 7.2f), glass);      // side windows
  b.AddBox(Vec3(0, 2.0f, 3.98f), Vec3(2.1f, 1.0f, 0.1f), glass);       // windscreen
  b.AddBox(Vec3(0, 2.65f, 0), Vec3(2.2f, 0.12f, 7.8f), Color(0.95f, 0.95f, 0.95f, 1));  // roof strip
  b.AddBox(Vec3(0, 0.6f, 4.02f), Vec3(2.35f, 0.35f, 0.15f), trim);     // front bumper
  b.AddBox(Vec3(0, 0.6f, -4.02f), Vec3(2.35f, 0.35f, 0.15f), trim);    // rear bumper
  for (const float z : {2.7f, -2.6f}) {
    for (const float x : {1.05f, -1.05f}) b.AddCylinderX(Vec3(x, 0.5f, z), 0.5f, 0.35f, tyre, 18);
  }
  return b.Build("Demo/Bus");
}

}  // namespace content
