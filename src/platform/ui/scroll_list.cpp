/*
 * Scrolls by shifting the content's anchoredPosition, while the rectangles date from the last
 * layout. Reading the content through movedRect makes up the difference, so several moves between
 * two layouts add up correctly. Drags reach ScrollBy through OnPointer.
 */
#include "platform/ui/scroll_list.hpp"

#include "platform/engine/game_object.hpp"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

// Offset along one axis that keeps [lo, hi] of the content covering [viewLo, viewHi]
// (the content's top/right edge aligned when it is smaller).
float Correction(float lo, float hi, float viewLo, float viewHi, bool alignHigh) {
  const float contentSize = hi - lo;
  const float viewSize = viewHi - viewLo;
  if (contentSize <= viewSize) return alignHigh ? viewHi - hi : viewLo - lo;
  // Content moved to 20..320 over a view of 0..100 leaves a gap of 20 at the low end, so the
  // correction is -20.
  if (lo > viewLo) return viewLo - lo;
  if (hi < viewHi) return viewHi - hi;
  return 0.0f;
}

}  // namespace

void ScrollList::ScrollBy(Vec2 delta) {
  RectTransform* c = content.get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view) return;
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  Vec2 move(horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f);
  const Rect v = view->rect();
  // The rectangle as it would be after the move; the corrections below pull back whatever goes
  // past an end.
  const Rect r{c->movedRect().min + move, c->movedRect().max + move};
  if (horizontal) move.x += Correction(r.min.x, r.max.x, v.min.x, v.max.x, false);
  if (vertical) move.y += Correction(r.min.y, r.max.y, v.min.y, v.max.y, true);
  c->anchoredPosition += move;
}

float ScrollList::verticalPosition() const {
  const RectTransform* c = content.get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view) return 1.0f;
  const float extra = c->rect().size().y - view->rect().size().y;
  // Content that fits counts as showing its top, which also keeps the division below from dividing
  // by zero.
  if (extra <= 0.0f) return 1.0f;
  return std::clamp(1.0f - (c->movedRect().max.y - view->rect().max.y) / extra, 0.0f, 1.0f);
}

void ScrollList::SetVerticalPosition(float position) {
  RectTransform* c = content.get();
  const auto* view = GetComponent<RectTransform>();
  if (!c || !view || std::isnan(position)) return;
  const float extra = std::max(0.0f, c->rect().size().y - view->rect().size().y);
  // The content moves up to show its lower end: with the view's top at 100 and 200 units extra,
  // position 1 puts the content's top at 100, 0.5 at 200 and 0 at 300.
  const float wantedTop = view->rect().max.y + (1.0f - std::clamp(position, 0.0f, 1.0f)) * extra;
  c->anchoredPosition.y += wantedTop - c->movedRect().max.y;
}

bool ScrollList::HandlesPointer(PointerEventKind kind) const {
  return kind == PointerEventKind::kBeginDrag || kind == PointerEventKind::kDrag || kind == PointerEventKind::kEndDrag;
}

void ScrollList::OnPointer(PointerEventKind kind, PointerEventData& data) {
  if (kind == PointerEventKind::kDrag) {
    // Pointer movement is in window pixels and the content moves in canvas units: 30 pixels at
    // scale 1.5 are 20 units.
    const float scale = data.canvasScale > 0.0f ? data.canvasScale : 1.0f;
    ScrollBy(data.delta / scale);
  }
  // The begin and end of a drag move nothing but are used up too, so they do not travel on to a
  // list further up.
  data.Use();
}

}  // namespace platform::ui
