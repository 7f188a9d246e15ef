#pragma once

// The pointer-event dispatcher of a scene: turns pointer downs, moves and ups (window pixels,
// y up) into control events: pointer down on the control under the pointer, begin drag / drag
// once it moved dragThreshold pixels, pointer up and end of drag to the control it went down
// on, and a click when it comes up over that control. Game code asks it whether a pointer is
// over a control. Input feeds it before each frame; tests may call it directly.

#include <map>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform::ui {

class EventSystem : public Behaviour {
 public:
  /// Movement in pixels after which a held pointer starts dragging.
  float dragThreshold = 5.0f;

  /// A pointer went down at a window point.
  void PointerDown(int pointerId, Vec2 screenPoint);
  /// A pointer moved (held or hovering).
  void PointerMove(int pointerId, Vec2 screenPoint);
  /// A pointer came up.
  void PointerUp(int pointerId, Vec2 screenPoint);

  /// Whether that pointer (0 = mouse / first touch) is at a point over a control that catches the pointer.
  bool IsPointerOverControl(int pointerId = 0) const;
  /// Whether a window point is over a control that catches the pointer.
  bool IsOverControl(Vec2 screenPoint) const;
  /// Whether that pointer is held down now.
  bool IsPointerDown(int pointerId) const;
  /// Lifts every held pointer where it is (controls get pointer up, click and end of drag as usual).
  void ReleaseAll();

  void OnDisable() override;

 private:
  struct Pointer {
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    bool down = false;
    bool dragging = false;
    float canvasScale = 1.0f;
    Ref<GameObject> press;
    Ref<GameObject> drag;
  };

  std::map<int, Pointer> pointers_;
};

}  // namespace platform::ui
