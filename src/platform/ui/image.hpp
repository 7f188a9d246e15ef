#pragma once

// An image control: a coloured rectangle or a sprite (a named image, optionally a uv part of
// it), which can be filled partly: horizontally, vertically or radially (a clock sweep).

#include <string>

#include "platform/ui/graphic.hpp"

namespace platform::ui {

enum class FillMethod { kNone, kHorizontal, kVertical, kRadial360 };
/// Where a fill starts: horizontal kLeft/kRight, vertical kBottom/kTop, radial from kBottom, kRight, kTop or kLeft.
enum class FillOrigin { kLeft, kRight, kBottom, kTop };

class Image : public Graphic {
 public:
  /// The sprite's image name; empty draws a plain colour.
  std::string sprite;
  /// The part of the image to show: uv (u0, v0, u1, v1), (0, 0) its top-left.
  Vec4 spriteUv{0.0f, 0.0f, 1.0f, 1.0f};
  FillMethod fillMethod = FillMethod::kNone;
  FillOrigin fillOrigin = FillOrigin::kLeft;
  /// Radial fills sweep clockwise (seen on screen) when set.
  bool fillClockwise = true;

  /// The filled fraction, 0..1.
  float fillAmount() const { return fill_amount_; }
  /// Sets the filled fraction, kept within 0..1 (NaN reads as 0).
  void SetFillAmount(float amount);

  void Build(DrawListBuilder& out, const RectTransform& rect, float alpha, float canvasScale) override;

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace platform::ui
