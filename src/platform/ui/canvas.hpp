#pragma once

// The root of a UI tree: an overlay covering the window, its size scaled from a 1280×720
// landscape reference. By default the scale expands: the window's safe area holds at least the
// reference in both directions (a 4:3 canvas is 1280×960 units, a 21:9 one about 1680×720), so
// controls anchored to the edges and corners of a 1280×720 layout never crowd each other. Controls are the objects below it, drawn in depth-first order (later
// siblings on top); canvases draw in ascending sortingOrder.

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"

namespace platform::ui {

class Canvas : public Behaviour {
 public:
  enum class ScaleMode {
    /// The largest scale at which the safe area still holds the reference size.
    kExpand,
    /// Blends the width's and the height's scale by matchWidthOrHeight.
    kMatchWidthOrHeight,
  };

  Vec2 referenceResolution{1280.0f, 720.0f};
  ScaleMode scaleMode = ScaleMode::kExpand;
  /// With kMatchWidthOrHeight: 0 scales with the window's width, 1 with its height, between blends
  /// the two (logarithmically).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  /// Window pixels per canvas unit for a window of that size (and the screen's safe insets).
  float ScaleFor(Vec2 screenPixels) const;
  /// Canvas size in canvas units for a window of that size.
  Vec2 SizeFor(Vec2 screenPixels) const { return screenPixels / ScaleFor(screenPixels); }

  /// Canvas point (y up) of a window point in pixels with y up.
  Vec2 ScreenToCanvas(Vec2 screenPixels, Vec2 screenSize) const { return screenPixels / ScaleFor(screenSize); }

  /// Adds a RectTransform to the canvas object if it has none (called at creation).
  void Awake() override;
};

}  // namespace platform::ui
