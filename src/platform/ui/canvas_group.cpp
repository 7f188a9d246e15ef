/*
 * Keeps a group's alpha within 0..1, testing NaN first because clamp would pass it through.
 */
#include "platform/ui/canvas_group.hpp"

#include "platform/engine/game_object.hpp"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace platform::ui
