#pragma once

// The size of the window in pixels, which every canvas scales to. Process-wide: the window
// sets it when it opens or resizes; headless runs keep the 1280×720 default.

#include "platform/math/vector.hpp"

namespace platform::ui {

class Screen {
 public:
  /// Window size in pixels.
  static Vec2 Size();
  /// Sets the window size; sizes below 1 pixel are raised to 1.
  static void SetSize(Vec2 pixels);
};

}  // namespace platform::ui
