#pragma once

// Pointer events as controls receive them. Positions are window pixels, origin bottom-left,
// y up. An event travels from the control under the pointer up through its parents, to every
// component there that handles it, until one marks it used.

#include <cstdint>

#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class GameObject;
}

namespace platform::ui {

enum class PointerEventKind : std::uint8_t { kPointerDown, kPointerUp, kPointerClick, kBeginDrag, kDrag, kEndDrag };

struct PointerEventData {
  /// 0 is the mouse or first touch; other touches count up from 1.
  int pointerId = 0;
  Vec2 position{0.0f};
  /// Movement since the previous event of this pointer, pixels.
  Vec2 delta{0.0f};
  Vec2 pressPosition{0.0f};
  /// The object the pointer went down on (its handler), if any.
  Ref<GameObject> pointerPress;
  /// The object that first received this event.
  Ref<GameObject> target;
  /// Window pixels per canvas unit of the canvas the control sits in.
  float canvasScale = 1.0f;
  bool used = false;

  /// Marks the event as used: it goes no further.
  void Use() { used = true; }
};

/// A component that answers pointer events (mixed into a Behaviour).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Whether this component answers that kind of event.
  virtual bool HandlesPointer(PointerEventKind kind) const = 0;
  /// Delivers one event.
  virtual void OnPointer(PointerEventKind kind, PointerEventData& data) = 0;
};

}  // namespace platform::ui
