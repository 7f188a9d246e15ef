#pragma once

// The UI of every loaded scene at once: its root canvases laid out in draw order, the control
// under a window point, and the draw lists the renderer draws each frame.

#include <vector>

#include "platform/ui/canvas_layout.hpp"
#include "platform/ui/draw_list.hpp"
#include "platform/ui/pointer_event.hpp"

namespace platform {
class Engine;
}

namespace platform::ui {

class UiScene {
 public:
  /// Lays out every active root canvas for a window of screenSize pixels, lowest sortingOrder first.
  static std::vector<CanvasLayout> Layout(Engine& engine, Vec2 screenSize);
  /// Draw lists of every canvas for the current window size (ui::Screen), in draw order.
  static std::vector<DrawList> BuildDrawLists(Engine& engine);
  /// The same into lists kept from the previous frame (their storage is reused).
  static void BuildDrawLists(Engine& engine, std::vector<DrawList>& lists);
  /// The topmost control under a window point, searching the canvases front to back, and its canvas's scale.
  static GameObject* Raycast(const std::vector<CanvasLayout>& layouts, Vec2 screenPoint, float* canvasScale = nullptr);
  /// Delivers an event to `start` and up through its parents until one marks it used;
  /// returns the first object that had a handler for it (or nullptr).
  static GameObject* Dispatch(GameObject* start, PointerEventKind kind, PointerEventData& data);
  /// The first object from `start` upwards with a handler for that kind, or nullptr.
  static GameObject* FindHandler(GameObject* start, PointerEventKind kind);
};

}  // namespace platform::ui
