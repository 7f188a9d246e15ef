#include "content/liveries/livery_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "content/liveries/livery_atlas.hpp"
#include "platform/math/color.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/texture.hpp"

namespace content {
namespace {

using platform::Color;

constexpr float kPi = 3.14159265f;
constexpr int kPatternCount = 12;

// Three colours of a city: body, first accent, second accent.
struct Palette {
  Color base, accent, third;
};

Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

const std::array<Palette, 8> kCityPalettes{{
    {Rgb(196, 30, 38), Rgb(245, 245, 240), Rgb(30, 30, 34)},    // Satu: red, white, black
    {Rgb(28, 78, 168), Rgb(250, 206, 40), Rgb(240, 244, 250)},  // Dua: blue, yellow, white
    {Rgb(24, 128, 70), Rgb(246, 246, 236), Rgb(242, 132, 28)},  // Tiga: green, white, orange
    {Rgb(236, 112, 20), Rgb(20, 36, 84), Rgb(250, 250, 250)},   // Empat: orange, navy, white
    {Rgb(96, 40, 150), Rgb(226, 180, 60), Rgb(246, 240, 250)},  // Lima: purple, gold, white
    {Rgb(0, 136, 140), Rgb(248, 248, 244), Rgb(236, 80, 140)},  // Enam: teal, white, pink
    {Rgb(248, 200, 30), Rgb(24, 24, 26), Rgb(210, 36, 36)},     // Tujuh: yellow, black, red
    {Rgb(244, 244, 246), Rgb(200, 24, 40), Rgb(24, 70, 160)},   // Delapan: white, red, blue
}};

const Color kGlassPatch = Rgb(236, 240, 244);

float Fraction(float x) { return x - std::floor(x); }

Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Seven-segment digits: whether (x, y) in the unit box of `text` (y up) is inked.
bool InDigits(const std::string& text, float x, float y) {
  if (text.empty() || x < 0.0f || x >= 1.0f || y < 0.0f || y >= 1.0f) return false;
  // Segments a (top) to g (middle) per digit, as bits 0 to 6.
  constexpr std::array<int, 10> kSegments{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const float cell = 1.0f / static_cast<float>(text.size());
  const auto index = static_cast<std::size_t>(x / cell);
  const int digit = text[index] - '0';
  if (digit < 0 || digit > 9) return false;
  // Within the cell, leave a margin between digits.
  const float cx = (x - static_cast<float>(index) * cell) / cell;
  const float dx = (cx - 0.15f) / 0.7f;
  if (dx < 0.0f || dx > 1.0f) return false;
  constexpr float w = 0.2f;  // stroke width
  const bool left = dx < w, right = dx > 1.0f - w;
  const bool top = y > 1.0f - w * 0.6f, bottom = y < w * 0.6f, middle = std::abs(y - 0.5f) < w * 0.3f;
  const bool upper = y >= 0.5f;
  const int bits = kSegments[static_cast<std::size_t>(digit)];
  const auto on = [&](int segment) { return (bits >> segment) & 1; };
  return (top && on(0)) || (right && upper && on(1)) || (right && !upper && on(2)) || (bottom && on(3)) ||
         (left && !upper && on(4)) || (left && upper && on(5)) || (middle && on(6));
}

// The colour of stock livery `pattern` at a place, `seed` varying the details.
Color StockAt(int pattern, const Palette& c, int seed, const LiveryPlace& place) {
  const bool roof = place.face == LiveryFace::Roof;
  const float s = roof ? place.across : place.fromFront();
  const float t = roof ? 0.5f : place.up;
  const float shift = static_cast<float>(seed % 5) * 0.02f;
  switch (pattern) {
    case 0:  // belt stripes
      if (roof) return c.base;
      if (t > 0.30f + shift && t < 0.38f + shift) return c.accent;
      if (t > 0.40f + shift && t < 0.44f + shift) return c.third;
      return c.base;
    case 1:  // diagonal slashes along the lower body
      if (t > 0.12f && t < 0.55f && Fraction(s * 7.0f + t * 2.5f) < 0.28f) return c.accent;
      return roof ? c.accent : c.base;
    case 2:  // from the sill up, accent into the body colour, with a fine line
      if (std::abs(t - 0.5f) < 0.012f) return c.third;
      return Mix(c.accent, c.base, t * 1.4f);
    case 3:  // from the front back, and a low band
      if (t > 0.18f && t < 0.24f) return c.third;
      return Mix(c.accent, c.base, s * 1.3f);
    case 4: {  // a swoosh along the side
      const float line = 0.35f + shift + 0.16f * std::sin(s * kPi * 1.5f);
      if (std::abs(t - line) < 0.02f) return c.third;
      return t < line ? c.accent : c.base;
    }
    case 5:  // chevrons pointing forward
      if (t > 0.1f && t < 0.7f && Fraction(std::abs(t - 0.4f) * 3.0f + s * 6.0f) < 0.35f) return c.accent;
      return c.base;
    case 6: {  // dots
      const float gx = Fraction(s * 14.0f) - 0.5f, gy = Fraction(t * 6.0f + (seed % 2) * 0.5f) - 0.5f;
      return gx * gx + gy * gy < 0.09f ? c.accent : c.base;
    }
    case 7:  // a chequered band at the belt
      if (t > 0.28f && t < 0.46f) {
        const int cx = static_cast<int>(s * 24.0f), cy = static_cast<int>((t - 0.28f) * 22.0f);
        return (cx + cy) % 2 ? c.accent : c.third;
      }
      return c.base;
    case 8:  // the livery's own number on the sides and a band beneath
      if (t < 0.16f) return c.third;
      if (!roof && place.face != LiveryFace::Front && place.face != LiveryFace::Rear &&
          InDigits(std::to_string(seed), (s - 0.3f) / 0.4f, (t - 0.25f) / 0.55f)) {
        return c.accent;
      }
      return c.base;
    case 9: {  // waves
      const float a = Fraction(t * 5.0f + 0.12f * std::sin(s * kPi * 8.0f + static_cast<float>(seed)));
      if (a < 0.18f) return c.accent;
      if (a > 0.5f && a < 0.58f) return c.third;
      return c.base;
    }
    case 10: {  // flames from the front
      const float tongue = 0.25f + 0.12f * std::sin(t * 28.0f + static_cast<float>(seed)) + 0.1f * std::sin(t * 9.0f);
      if (t < 0.7f && s < tongue) return Mix(c.third, c.accent, s / std::max(tongue, 0.01f));
      return c.base;
    }
    default:  // split in two with a pinstripe, the roof in the accent
      if (roof) return c.accent;
      if (std::abs(t - 0.45f - shift) < 0.01f) return c.third;
      return t < 0.45f + shift ? c.accent : c.base;
  }
}

platform::Image Paint(const std::function<Color(const LiveryPlace&)>& colour) {
  platform::Image image;
  image.width = kLiveryWidth;
  image.height = kLiveryHeight;
  image.rgba.resize(static_cast<std::size_t>(kLiveryWidth) * kLiveryHeight * 4);
  for (int py = 0; py < kLiveryHeight; ++py) {
    // Rows run top first; the texture's v runs up.
    const float v = 1.0f - (static_cast<float>(py) + 0.5f) / kLiveryHeight;
    for (int px = 0; px < kLiveryWidth; ++px) {
      const float u = (static_cast<float>(px) + 0.5f) / kLiveryWidth;
      const Color c = InLiveryGlass(u, v) ? kGlassPatch : colour(LiveryPlaceAt(u, v));
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(py) * kLiveryWidth + static_cast<std::size_t>(px)) * 4];
      out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
      out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
      out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
      out[3] = 255;
    }
  }
  return image;
}

}  // namespace

std::string StockLiveryPath(int number) { return "Livery/Livery-" + std::to_string(number); }

platform::Image StockLivery(int number) {
  const int n = ((number % kStockLiveryCount) + kStockLiveryCount) % kStockLiveryCount;
  const Palette& palette = kCityPalettes[static_cast<std::size_t>(n) % kCityPalettes.size()];
  const int pattern = (n / static_cast<int>(kCityPalettes.size())) % kPatternCount;
  return Paint([&](const LiveryPlace& place) { return StockAt(pattern, palette, n, place); });
}

platform::Image FactoryLivery(const VehicleLook& look, const VehicleFrame& f) {
  const float height = std::max(f.top - f.bottom, 0.01f);
  const float length = std::max(f.front - f.rear, 0.01f);
  const bool bus = look.style == BodyStyle::CityBus || look.style == BodyStyle::Coach;
  return Paint([&](const LiveryPlace& place) {
    if (place.face == LiveryFace::Roof) return look.paint;
    const float y = f.bottom + place.up * height;
    const float z = f.front - place.fromFront() * length;
    if (bus) return y > f.windscreenBottom - 0.25f && y < f.windscreenBottom ? look.stripe : look.paint;
    // A truck's box wears the stripe colour with a band of paint; the cab is paint.
    const bool box = look.style == BodyStyle::BoxTruck && place.face != LiveryFace::Front && z < f.cabRear - 0.25f;
    if (!box) return look.paint;
    return y > f.bottom + 1.1f && y < f.bottom + 1.4f ? look.paint : look.stripe;
  });
}

void RegisterStockLiveries(platform::Resources& resources) {
  for (int n = 0; n < kStockLiveryCount; ++n) {
    resources.RegisterTextureMaker(StockLiveryPath(n), [n] {
      return std::make_shared<platform::Texture>(StockLiveryPath(n), StockLivery(n));
    });
  }
}

}  // namespace content
