#pragma once

// A scrolling list: dragging on it (or on any control inside it that does not take drags itself)
// moves its `content` child, kept so that the content covers the list's rectangle where it can.
// Everything below the list is clipped to its rectangle, for drawing and for the pointer.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

class ScrollList : public Behaviour, public PointerHandler {
 public:
  /// The moving child holding the items.
  Ref<RectTransform> content;
  bool vertical = true;
  bool horizontal = false;

  /// Scroll position 0..1 along y: 1 shows the top of the content, 0 the bottom (as of the last layout).
  float verticalPosition() const;
  /// Moves the content to a scroll position 0..1 along y (takes effect at the next layout).
  void SetVerticalPosition(float position);
  /// Moves the content by a canvas-unit offset, kept within bounds.
  void ScrollBy(Vec2 canvasDelta);

  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointer(PointerEventKind kind, PointerEventData& data) override;
};

}  // namespace platform::ui
