/*
 * Works out window pixels per canvas unit, from the safe area or from a logarithmic blend of both
 * axes, and gives the canvas object a RectTransform when it wakes.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"

namespace platform::ui {

float Canvas::ScaleFor(Vec2 screen) const {
  const Vec2 ref = glm::max(referenceResolution, Vec2(1.0f));
  if (scaleMode == ScaleMode::kExpand) {
    const Vec2 safe = glm::max(Screen::SafeRect(glm::max(screen, Vec2(1.0f))).size(), Vec2(1.0f));
    const float scale = std::min(safe.x / ref.x, safe.y / ref.y);
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms gives a geometric mean: a 2560x720 window against 1280x720 at match 0.5
  // has logs 1 and 0, so the scale is about 1.41.
  const float logW = std::log2(std::max(screen.x, 1.0f) / ref.x);
  const float logH = std::log2(std::max(screen.y, 1.0f) / ref.y);
  const float scale = std::exp2(logW + (logH - logW) * (std::isfinite(match) ? match : 0.5f));
  return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

}  // namespace platform::ui
