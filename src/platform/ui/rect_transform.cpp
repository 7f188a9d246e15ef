/*
 * Turns anchors, pivot and offsets into a rectangle and a mapping to the canvas. Layout takes the
 * parent's finished rectangle and mapping, so a parent has to be laid out before its children. Hit
 * tests then read the stored results, not the current anchors.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/engine/game_object.hpp"

#include <limits>

#include "platform/engine/transform.hpp"

namespace platform::ui {

Vec2 Affine2::Invert(Vec2 p) const {
  const float det = x.x * y.y - y.x * x.y;
  // Every comparison with NaN is false, so Rect::Contains rejects the point and a control scaled
  // to zero is never hit.
  if (det == 0.0f) return Vec2(std::numeric_limits<float>::quiet_NaN());
  const Vec2 d = p - origin;
  return Vec2((d.x * y.y - y.x * d.y) / det, (x.x * d.y - d.x * x.y) / det);
}

Affine2 Affine2::Then(const Affine2& outer) const {
  Affine2 r;
  // The axes are directions and take only the outer axes; the origin is a point and needs the full
  // outer mapping.
  r.x = outer.x * x.x + outer.y * x.y;
  r.y = outer.x * y.x + outer.y * y.y;
  r.origin = outer.Apply(origin);
  return r;
}

void RectTransform::Stretch() {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  anchoredPosition = Vec2(0.0f);
  sizeDelta = Vec2(0.0f);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

bool RectTransform::ContainsCanvasPoint(Vec2 point) const { return rect_.Contains(to_canvas_.Invert(point)); }

void RectTransform::Layout(const Rect& parentRect, const Affine2& parentToCanvas) {
  const Vec2 parentSize = parentRect.size();
  const Vec2 lo = parentRect.min + anchorMin * parentSize;
  const Vec2 hi = parentRect.min + anchorMax * parentSize;
  const Vec2 size = (hi - lo) + sizeDelta;
  // Along one axis, a parent of 0..200 with anchors and pivot at 0.5, position 10 and size 100
  // gives lo = hi = 100, a pivot point of 110 and a rectangle of 60..160.
  const Vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  rect_.min = pivotPoint - size * pivot;
  rect_.max = rect_.min + size;
  laid_out_position_ = anchoredPosition;

  // Rotation and scale of the object's transform, around the pivot.
  const Transform& t = transform();
  const Vec3 ax = t.localRotation() * Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 ay = t.localRotation() * Vec3(0.0f, 1.0f, 0.0f);
  Affine2 local;
  local.x = Vec2(ax.x, ax.y) * t.localScale().x;
  local.y = Vec2(ay.x, ay.y) * t.localScale().y;
  // Chosen so that the pivot point maps to itself: at 110 with scale 2 the origin is -110, and
  // -110 + 2 * 110 is 110 again.
  local.origin = pivotPoint - local.x * pivotPoint.x - local.y * pivotPoint.y;
  to_canvas_ = local.Then(parentToCanvas);
}

}  // namespace platform::ui
