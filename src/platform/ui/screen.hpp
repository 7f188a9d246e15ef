#pragma once

// The size of the window in pixels, which every canvas scales to, and its safe area: the
// rectangle clear of cut-outs and rounded corners, given as insets from the window's edges.
// Process-wide: the window sets the size when it opens or resizes, the platform layer (or
// --safe-insets on the desktop) the insets; headless runs keep 1280×720 with no insets.

#include "platform/math/vector.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

/// Pixels kept clear along each edge of the window.
struct Insets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  bool operator==(const Insets&) const = default;
};

class Screen {
 public:
  /// Window size in pixels.
  static Vec2 Size();
  /// Sets the window size; sizes below 1 pixel are raised to 1.
  static void SetSize(Vec2 pixels);

  /// The safe area's insets in pixels, as set.
  static Insets SafeInsets();
  /// Sets the insets; negative or non-finite values count as 0.
  static void SetSafeInsets(Insets pixels);
  /// The safe area of a window of that size, pixels with y up. Insets that leave less than a
  /// pixel are shrunk in proportion, so the area is never empty.
  static Rect SafeRect(Vec2 screenPixels);
};

}  // namespace platform::ui
