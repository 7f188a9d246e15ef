#include "platform/ui/screen.hpp"

#include "platform/engine/game_object.hpp"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {
Vec2 g_size{1280.0f, 720.0f};
}

Vec2 Screen::Size() { return g_size; }

void Screen::SetSize(Vec2 pixels) {
  const auto fix = [](float v) { return std::isfinite(v) ? std::max(1.0f, v) : 1.0f; };
  g_size = Vec2(fix(pixels.x), fix(pixels.y));
}

}  // namespace platform::ui
