#pragma once

// One finger on the screen (the mouse with its left button held is touch 0). Positions are
// window pixels with the origin at the bottom-left and y up.

#include "platform/math/vector.hpp"

namespace platform {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  /// Movement since the previous frame.
  Vec2 deltaPosition{0.0f};
  /// Seconds between the touch's last change and the change before it (or since its last
  /// change while it rests): in the frame it moves, how long the previous step took.
  float deltaTime = 0.0f;
  /// Seconds since the last change, kept by the input.
  float sinceChange = 0.0f;
  TouchPhase phase = TouchPhase::kBegan;
};

/// A pointer event of this frame, in the order it happened (what the UI is fed).
struct PointerEvent {
  enum class Kind { kDown, kMove, kUp } kind = Kind::kDown;
  int pointerId = 0;
  Vec2 position{0.0f};
};

}  // namespace platform
