/*
 * Paints a steering wheel by formula instead of loading a picture. WheelAt gives the colour of one
 * point on a wheel of radius 1, and MakeSteeringWheelTexture averages nine such points for each
 * pixel. Registration passes on a maker function that paints at the default size.
 */
#include "content/play/steering_wheel_art.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/resources.hpp"

namespace content {
namespace {

// Components run from 0 to 1, and colour is not multiplied by alpha.
struct WheelPaint {
  float r, g, b, a;
};

// Distance from point p to the segment a..b (all in units of the radius).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  // Projects p onto the line and clamps to the ends. For (0.1, -0.9) and the downward spoke, t is
  // 1.125, clamped to 1, and the distance is about 0.14. The two ends must differ, or the division
  // is by zero.
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// The wheel at a point (x right, y up, 1 = the outer edge); alpha 0 outside.
WheelPaint WheelAt(float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  const WheelPaint rim{0.13f, 0.14f, 0.16f, 1.0f};
  const WheelPaint grip{0.30f, 0.32f, 0.36f, 1.0f};
  const WheelPaint metal{0.62f, 0.65f, 0.70f, 1.0f};
  const WheelPaint mark{0.90f, 0.15f, 0.12f, 1.0f};
  // The tests run from the outside inward, and the first match wins. Spokes reach 0.8, past the
  // rim's inner edge at 0.76, so no gap shows.
  if (r > 0.99f) return {0, 0, 0, 0};
  if (r > 0.76f) {
    if (x > -0.16f && x < 0.16f && y > 0.0f) return mark;  // top mark
    return std::abs(r - 0.875f) < 0.04f ? grip : rim;
  }
  if (r < 0.22f) return r < 0.15f ? metal : rim;  // hub
  // Spokes to the left, the right and down.
  const float spoke = std::min({SegmentDistance(x, y, 0, 0, -0.8f, -0.05f), SegmentDistance(x, y, 0, 0, 0.8f, -0.05f),
                                SegmentDistance(x, y, 0, 0, 0, -0.8f)});
  if (spoke < 0.085f) return rim;
  return {0, 0, 0, 0};
}

}  // namespace

std::shared_ptr<platform::Texture> MakeSteeringWheelTexture(int size) {
  size = std::clamp(size, 16, 1024);
  platform::Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
  constexpr int kSamples = 3;  // per side, for smooth edges
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float x = ((col + (sx + 0.5f) / kSamples) / size) * 2.0f - 1.0f;
          // Row 0 is the top of the picture while y points up, hence the flip.
          const float y = 1.0f - ((row + (sy + 0.5f) / kSamples) / size) * 2.0f;
          const WheelPaint p = WheelAt(x, y);
          // Weighting by alpha keeps clear samples from darkening the edge. With three of nine
          // samples on the rim, red stays 0.13 (byte 33) and alpha becomes 85.
          sum[0] += p.r * p.a;
          sum[1] += p.g * p.a;
          sum[2] += p.b * p.a;
          sum[3] += p.a;
        }
      }
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(row) * size + col) * 4];
      const float coverage = sum[3] / (kSamples * kSamples);
      for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>(sum[3] > 0.0f ? sum[k] / sum[3] * 255.0f : 0.0f);
      out[3] = static_cast<std::uint8_t>(coverage * 255.0f);
    }
  }
  auto texture = std::make_shared<platform::Texture>(kSteeringWheelSprite, std::move(image));
  texture->wrap = platform::TextureWrap::Clamp;
  return texture;
}

void RegisterSteeringWheelArt(platform::Engine& engine) {
  platform::Resources::Of(engine).RegisterTextureMaker(kSteeringWheelSprite, [] { return MakeSteeringWheelTexture(); });
}

}  // namespace content
