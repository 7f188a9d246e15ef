/*
 * Holds the window size and safe insets as process-wide state, cleaned on the way in so that
 * readers get finite values. SafeRect fits the stored insets to the size it is passed, not to the
 * stored one.
 */
#include "platform/ui/screen.hpp"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {
Vec2 g_size{1280.0f, 720.0f};
Insets g_insets;

float Clean(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }

// Two insets along one side of `length` pixels, shrunk together when they leave under a pixel.
Vec2 Fit(float low, float high, float length) {
  const float room = std::max(length - 1.0f, 0.0f);
  const float sum = low + high;
  if (sum <= room || sum <= 0.0f) return Vec2(low, high);
  // Insets of 60 and 60 on a side of 101 have room for 100, so each shrinks to 50 and one pixel
  // stays clear.
  return Vec2(low, high) * (room / sum);
}
}  // namespace

Vec2 Screen::Size() { return g_size; }

void Screen::SetSize(Vec2 pixels) {
  const auto fix = [](float v) { return std::isfinite(v) ? std::max(1.0f, v) : 1.0f; };
  g_size = Vec2(fix(pixels.x), fix(pixels.y));
}

Insets Screen::SafeInsets() { return g_insets; }

void Screen::SetSafeInsets(Insets pixels) {
  g_insets = {Clean(pixels.left), Clean(pixels.top), Clean(pixels.right), Clean(pixels.bottom)};
}

Rect Screen::SafeRect(Vec2 screen) {
  const Vec2 x = Fit(g_insets.left, g_insets.right, screen.x);
  const Vec2 y = Fit(g_insets.bottom, g_insets.top, screen.y);
  return {Vec2(x.x, y.x), Vec2(screen.x - x.y, screen.y - y.y)};
}

}  // namespace platform::ui
