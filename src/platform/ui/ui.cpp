/*
 * Finds controls by name and sends them the pointer events a real touch would cause, through
 * UiScene::Dispatch. Press and Hold first require the control to be reachable, while Release only
 * needs to find it. Each event is built just before it is sent, because handlers may move, hide or
 * destroy the control in between.
 */
#include "platform/ui/ui.hpp"

#include "platform/engine/game_object.hpp"

#include "platform/log/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/modal.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_scene.hpp"

namespace platform::ui {
namespace {

bool Reachable(GameObject& object) {
  // Under a shown modal only its own controls can be touched: its backdrop covers the rest.
  if (!object.activeInHierarchy() || !Modal::Lets(object)) return false;
  float alpha = 1.0f;
  // Starts at the object itself, so its own group counts as well. Opacities multiply: two groups
  // at 0.5 give 0.25, still reachable, while one at 0 makes the product 0. Disabled groups are
  // ignored.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
      alpha *= g->alpha();
      if (!g->blocksRaycasts) return false;
    }
  }
  return alpha > 0.0f;
}

PointerEventData EventAt(Engine& engine, GameObject& object) {
  PointerEventData data;
  data.pointerId = 0;
  // Lay the UI out so the control's centre is known.
  UiScene::Layout(engine, Screen::Size());
  float scale = 1.0f;
  if (const Canvas* canvas = object.GetComponentInParent<Canvas>()) scale = canvas->ScaleFor(Screen::Size());
  // Canvas units become window pixels: a centre at (100, 50) with scale 2 gives (200, 100).
  if (const auto* rt = object.GetComponent<RectTransform>()) data.position = rt->canvasCenter() * scale;
  data.pressPosition = data.position;
  data.canvasScale = scale;
  data.pointerPress = &object;
  data.target = &object;
  return data;
}

GameObject* ReachableControl(Engine& engine, std::string_view name) {
  GameObject* object = FindControl(engine, name);
  if (!object) {
    Log::Warning("No active control named {}", name);
    return nullptr;
  }
  return Reachable(*object) ? object : nullptr;
}

}  // namespace

GameObject* FindControl(Engine& engine, std::string_view name) { return engine.Find(name); }

bool IsReachable(Engine& engine, std::string_view name) {
  GameObject* object = FindControl(engine, name);
  return object && Reachable(*object);
}

bool Press(Engine& engine, std::string_view name) {
  GameObject* object = ReachableControl(engine, name);
  if (!object) return false;
  // Handlers may destroy the control, so this reference is tested after each step before the raw
  // pointer is used again.
  const Ref<GameObject> keep(object);
  PointerEventData down = EventAt(engine, *object);
  GameObject* handled = UiScene::Dispatch(object, PointerEventKind::kPointerDown, down);
  if (!keep) return handled != nullptr;
  // A fresh event is needed, since a handler may have marked the last one used and Dispatch would
  // then deliver nothing.
  PointerEventData up = EventAt(engine, *object);
  handled = UiScene::Dispatch(object, PointerEventKind::kPointerUp, up) ? object : handled;
  if (!keep) return handled != nullptr;
  PointerEventData click = EventAt(engine, *object);
  if (UiScene::Dispatch(object, PointerEventKind::kPointerClick, click)) handled = object;
  return handled != nullptr;
}

bool Hold(Engine& engine, std::string_view name) {
  GameObject* object = ReachableControl(engine, name);
  if (!object) return false;
  PointerEventData down = EventAt(engine, *object);
  return UiScene::Dispatch(object, PointerEventKind::kPointerDown, down) != nullptr;
}

// Skips the reachability test, so a control held down before a modal covered it can still be let
// go.
bool Release(Engine& engine, std::string_view name) {
  GameObject* object = FindControl(engine, name);
  if (!object) return false;
  const Ref<GameObject> keep(object);
  PointerEventData up = EventAt(engine, *object);
  bool handled = UiScene::Dispatch(object, PointerEventKind::kPointerUp, up) != nullptr;
  if (!keep) return handled;
  PointerEventData end = EventAt(engine, *object);
  // Dispatch stands left of the || so that the end of drag is sent even when the pointer up was
  // already answered.
  handled = UiScene::Dispatch(object, PointerEventKind::kEndDrag, end) != nullptr || handled;
  return handled;
}

}  // namespace platform::ui
