/*
 * Makes the list of house ads and paints their pictures pixel by pixel in memory. The list and the
 * registered texture makers both walk VehicleList and meet only through the name that PosterName
 * forms, so they must agree on index and livery flag. A maker runs DrawPoster, which lays shapes
 * on a Canvas from back to front: sky, road, body, wheels.
 */
#include "content/ads/house_ad_posters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/vehicles/vehicle_list.hpp"
#include "drive/number_format.hpp"
#include "platform/render/image.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/texture.hpp"

namespace content {
namespace {

using platform::Color;

// DrawPoster's coordinates are mostly plain pixel numbers for this size, so changing it means
// redrawing the vehicles and the road as well.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Index 2 gives "HouseAd/Vehicle 2" or "HouseAd/Livery 2"; a changed order of the vehicle list
// changes which vehicle a name stands for.
std::string PosterName(bool livery, std::size_t index) {
  return std::string(livery ? "HouseAd/Livery " : "HouseAd/Vehicle ") + std::to_string(index);
}

class Canvas {
 public:
  // Four bytes per pixel, all 255: the picture starts as opaque white.
  Canvas() : image_{kWidth, kHeight, std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight * 4, 255)} {}

  // Points outside the picture are dropped, so shapes may hang over its edge. Inside, the colour
  // is blended by its alpha and the pixel stays opaque: black at alpha 0.5 over white leaves 127.
  void Pixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    const float rgb[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f * a + p[k] * (1.0f - a));
    p[3] = 255;
  }
  // The right and lower bounds are excluded, so rectangles that share an edge do not overlap, and
  // reversed bounds draw nothing.
  void Rect(int x0, int y0, int x1, int y1, const Color& c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Pixel(x, y, c);
  }
  void Disc(int cx, int cy, int r, const Color& c) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Pixel(x, y, c);
  }
  // Diagonal bands of `c` over the rectangle: the new livery.
  void Bands(int x0, int y0, int x1, int y1, const Color& c) {
    // x + y is constant along a diagonal, so sums 0 to 27 are painted, 28 to 83 left alone, and 84
    // to 111 painted again. The sums use picture coordinates, which keeps the bands in line across
    // separate rectangles.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (((x + y) / 28) % 3 == 0) Pixel(x, y, c);
  }
  // Moves the pixels out, so nothing may be drawn on the canvas afterwards.
  platform::Image Take() { return std::move(image_); }

 private:
  platform::Image image_;
};

// t = 0 gives a and t = 1 gives b; the alpha of both is ignored and the result is opaque.
Color Mix(const Color& a, const Color& b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

platform::Image DrawPoster(const VehicleLook& look, bool livery) {
  Canvas canvas;
  const Color sky_top = Mix(look.paint, Color(0.05f, 0.07f, 0.12f, 1.0f), 0.75f);
  const Color sky_low = Mix(look.paint, Color(0.95f, 0.75f, 0.45f, 1.0f), 0.55f);
  for (int y = 0; y < kHeight; ++y) canvas.Rect(0, y, kWidth, y + 1, Mix(sky_top, sky_low, static_cast<float>(y) / kHeight));
  // The road, with its dashed centre line.
  canvas.Rect(0, 275, kWidth, kHeight, Color(0.18f, 0.19f, 0.21f, 1.0f));
  // Dashes of 44 pixels with gaps of 36; the last runs from 570 to 614.
  for (int x = 10; x < kWidth; x += 80) canvas.Rect(x, 318, x + 44, 324, Color(0.95f, 0.95f, 0.9f, 1.0f));

  const Color glass(0.12f, 0.18f, 0.26f, 1.0f);
  const Color trim = look.trim;
  int wheels[3] = {0, 0, 0};
  int wheel_count = 2;
  switch (look.style) {
    case BodyStyle::CityBus:
    case BodyStyle::Coach: {
      const int top = look.style == BodyStyle::Coach ? 110 : 125;
      canvas.Rect(70, top, 570, 265, look.paint);
      // Bands go on before the stripe, windows and trim, which therefore stay unbroken.
      if (livery) canvas.Bands(70, top, 570, 265, look.stripe);
      canvas.Rect(70, 222, 570, 236, look.stripe);
      // Seven windows: the last starts at 467 and ends at 517, short of the windscreen at 535.
      for (int x = 95; x + 50 < 528; x += 62) canvas.Rect(x, top + 18, x + 50, top + 68, glass);
      canvas.Rect(535, top + 18, 566, 215, glass);  // the windscreen
      canvas.Rect(70, 258, 570, 265, trim);
      wheels[0] = 150;
      wheels[1] = 480;
      if (look.style == BodyStyle::Coach) {
        wheels[1] = 430;
        wheels[2] = 490;
        wheel_count = 3;
      }
      break;
    }
    case BodyStyle::BoxTruck: {
      // The box is the stripe colour lightened by 30 percent, so its bands take the paint colour
      // to stand out.
      canvas.Rect(70, 105, 440, 262, Mix(look.stripe, Color(1.0f), 0.3f));
      if (livery) canvas.Bands(70, 105, 440, 262, look.paint);
      canvas.Rect(70, 225, 440, 240, look.paint);
      canvas.Rect(448, 150, 570, 262, look.paint);
      canvas.Rect(500, 165, 562, 215, glass);
      canvas.Rect(70, 255, 570, 262, trim);
      wheels[0] = 160;
      wheels[1] = 300;
      wheels[2] = 510;
      wheel_count = 3;
      break;
    }
    case BodyStyle::Pickup: {
      canvas.Rect(300, 165, 470, 255, look.paint);
      canvas.Rect(110, 205, 300, 255, look.paint);
      canvas.Rect(470, 205, 560, 255, look.paint);
      // The middle part, from 300 to 470, gets no bands.
      if (livery) {
        canvas.Bands(110, 205, 300, 255, look.stripe);
        canvas.Bands(470, 205, 560, 255, look.stripe);
      }
      canvas.Rect(110, 228, 560, 238, look.stripe);
      canvas.Rect(320, 178, 455, 205, glass);
      if (look.strobe) {
        canvas.Rect(340, 155, 380, 165, Color(0.95f, 0.6f, 0.1f, 1.0f));
        canvas.Rect(380, 155, 420, 165, Color(0.2f, 0.4f, 1.0f, 1.0f));
      }
      wheels[0] = 190;
      wheels[1] = 480;
      break;
    }
  }
  // Drawn last to cover the body's lower edge; each tyre reaches from y 238 to 298, over the top
  // of the road at 275.
  for (int i = 0; i < wheel_count; ++i) {
    canvas.Disc(wheels[i], 268, 30, Color(0.07f, 0.07f, 0.08f, 1.0f));
    canvas.Disc(wheels[i], 268, 13, Color(0.65f, 0.66f, 0.68f, 1.0f));
  }
  return canvas.Take();
}

}  // namespace

std::vector<platform::HouseAdCreative> HouseAdCreatives() {
  std::vector<platform::HouseAdCreative> creatives;
  const std::vector<VehicleEntry> list = VehicleList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const VehicleEntry& entry = list[i];
    std::string caption = entry.price > 0 ? "Now in the showroom for " + game::FormatN0(entry.price)
                                          : "In every garage from the first day";
    // Each vehicle adds two entries, so vehicle i has its plain poster at 2i and its livery at 2i
    // + 1.
    creatives.push_back({entry.name, std::move(caption), PosterName(false, i)});
    creatives.push_back({"A new livery for the " + entry.name, "Fresh paint in the garage", PosterName(true, i)});
  }
  return creatives;
}

void RegisterHouseAdPosters(platform::Engine& engine) {
  const std::vector<VehicleEntry> list = VehicleList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (const bool livery : {false, true}) {
      const std::string name = PosterName(livery, i);
      // The maker can run after this function has returned and the list is gone, so it holds its
      // own copies of the name and look.
      platform::Resources::Of(engine).RegisterTextureMaker(name, [name, look = list[i].look, livery] {
        auto texture = std::make_shared<platform::Texture>(name, DrawPoster(look, livery));
        texture->wrap = platform::TextureWrap::Clamp;
        return texture;
      });
    }
  }
}

}  // namespace content
