#pragma once

// Layout data of a control: where its rectangle sits in its parent's rectangle. Canvas units,
// origin at the bottom-left of the parent, y up. Anchors are fractions of the parent's rectangle;
// with both anchors equal the control has a fixed size (sizeDelta) at anchoredPosition from the
// anchor point; with them apart it stretches, sizeDelta then adding to the stretched size.
// The object's Transform adds a rotation about z and a scale in x and y around the pivot.

#include "platform/engine/component.hpp"
#include "platform/math/vector.hpp"

namespace platform::ui {

/// An axis-aligned rectangle, min at the bottom-left.
struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Maps a control's own rectangle space to canvas space (rotation and scale included).
struct Affine2 {
  Vec2 x{1.0f, 0.0f};
  Vec2 y{0.0f, 1.0f};
  Vec2 origin{0.0f};
  Vec2 Apply(Vec2 p) const { return origin + x * p.x + y * p.y; }
  /// The inverse mapping; points map to (NaN) when the scale is zero.
  Vec2 Invert(Vec2 p) const;
  Affine2 Then(const Affine2& outer) const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  /// Makes the control fill its parent (anchors 0..1, no offsets).
  void Stretch();
  /// Fixed size at a position from an anchor point of the parent (both anchors at `anchor`).
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  /// The rectangle in its own unrotated frame, as of the last layout (canvas units).
  const Rect& rect() const { return rect_; }
  /// rect() moved by any change of anchoredPosition since the last layout.
  Rect movedRect() const {
    const Vec2 d = anchoredPosition - laid_out_position_;
    return {rect_.min + d, rect_.max + d};
  }
  /// The mapping from that frame to the canvas, as of the last layout.
  const Affine2& toCanvas() const { return to_canvas_; }
  /// The rectangle's centre on the canvas, as of the last layout.
  Vec2 canvasCenter() const { return to_canvas_.Apply(rect_.center()); }
  /// Whether a canvas point lies inside the rectangle (rotation and scale included).
  bool ContainsCanvasPoint(Vec2 point) const;

  /// Computes rect() inside a parent rectangle and toCanvas() from the parent's mapping.
  void Layout(const Rect& parentRect, const Affine2& parentToCanvas);

 private:
  Rect rect_;
  Affine2 to_canvas_;
  Vec2 laid_out_position_{0.0f};
};

}  // namespace platform::ui
