/*
 * Tracks each pointer from press to release and sends the control events that follow from it. A
 * press lays the UI out, finds the control hit and remembers who takes the press and who takes
 * drags; moves and the release then go to those remembered objects, wherever the pointer is by
 * then. Handlers run in the middle of these methods and may call back in, so state is copied or
 * looked up again around dispatches.
 */
#include "platform/ui/event_system.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/ui/pointer_event.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_scene.hpp"

namespace platform::ui {
namespace {

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool IsInside(GameObject* object, GameObject* ancestor) {
  // Starts at the object itself, so it counts as inside itself; a null object gives false.
  for (GameObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (o == ancestor) return true;
  }
  return false;
}

}  // namespace

void EventSystem::PointerDown(int pointerId, Vec2 screenPoint) {
  if (!Finite(screenPoint)) return;
  Pointer& p = pointers_[pointerId];
  if (p.down) PointerUp(pointerId, p.position);  // a lost up: close the previous press first
  // Closing the old press erases the entry of a pointer other than 0, so the reference above may
  // no longer be valid.
  Pointer& pointer = pointers_[pointerId];
  pointer = Pointer{};
  pointer.position = pointer.pressPosition = screenPoint;
  pointer.down = true;
  float scale = 1.0f;
  const auto layouts = UiScene::Layout(engine(), Screen::Size());
  GameObject* hit = UiScene::Raycast(layouts, screenPoint, &scale);
  pointer.canvasScale = scale;
  if (!hit) return;
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = data.pressPosition = screenPoint;
  data.canvasScale = scale;
  GameObject* press = UiScene::Dispatch(hit, PointerEventKind::kPointerDown, data);
  // With no taker for the down event, the object that would get the click still counts as pressed,
  // so that a release can click it.
  if (!press) press = UiScene::FindHandler(hit, PointerEventKind::kPointerClick);
  // The map may have changed under a handler; look the pointer up again.
  Pointer& after = pointers_[pointerId];
  after.press = press;
  after.drag = UiScene::FindHandler(hit, PointerEventKind::kDrag);
}

void EventSystem::PointerMove(int pointerId, Vec2 screenPoint) {
  if (!Finite(screenPoint)) return;
  Pointer& pointer = pointers_[pointerId];
  const Vec2 delta = screenPoint - pointer.position;
  pointer.position = screenPoint;
  if (!pointer.down || !pointer.drag) return;
  PointerEventData data;
  data.pointerId = pointerId;
  data.position = screenPoint;
  data.delta = delta;
  data.pressPosition = pointer.pressPosition;
  data.pointerPress = pointer.press;
  data.canvasScale = pointer.canvasScale;
  // Copied because the begin-drag handler may release this pointer and so erase its map entry.
  const Ref<GameObject> drag = pointer.drag;
  if (!pointer.dragging) {
    const Vec2 moved = screenPoint - pointer.pressPosition;
    // With the default threshold of 5, a move of (3, 4) is just far enough, as its length is
    // exactly 5. Once dragging, the distance is not tested again.
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < dragThreshold) return;
    pointer.dragging = true;
    PointerEventData begin = data;
    UiScene::Dispatch(drag.get(), PointerEventKind::kBeginDrag, begin);
  }
  if (GameObject* target = drag.get()) UiScene::Dispatch(target, PointerEventKind::kDrag, data);
}

void EventSystem::PointerUp(int pointerId, Vec2 screenPoint) {
  if (!Finite(screenPoint)) return;
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.down) return;
  const Pointer pointer = it->second;
  // Cleared before any handler runs, so a nested release of the same pointer returns at the check
  // above.
  it->second.down = false;
  it->second.dragging = false;
  it->second.press = nullptr;
  it->second.drag = nullptr;
  it->second.position = screenPoint;

  PointerEventData data;
  data.pointerId = pointerId;
  data.position = screenPoint;
  data.delta = screenPoint - pointer.position;
  data.pressPosition = pointer.pressPosition;
  data.pointerPress = pointer.press;
  data.canvasScale = pointer.canvasScale;
  if (GameObject* press = pointer.press.get()) {
    PointerEventData up = data;
    UiScene::Dispatch(press, PointerEventKind::kPointerUp, up);
    const auto layouts = UiScene::Layout(engine(), Screen::Size());
    // The click goes by a fresh layout, since the up handler may have moved or hidden things;
    // releasing over a child of the pressed object counts too.
    GameObject* hit = UiScene::Raycast(layouts, screenPoint);
    if (pointer.press && IsInside(hit, pointer.press.get())) {
      PointerEventData click = data;
      UiScene::Dispatch(pointer.press.get(), PointerEventKind::kPointerClick, click);
    }
  }
  if (pointer.dragging) {
    if (GameObject* drag = pointer.drag.get()) {
      PointerEventData end = data;
      UiScene::Dispatch(drag, PointerEventKind::kEndDrag, end);
    }
  }
  // A lifted touch is gone; the mouse (pointer 0) stays where it is and keeps hovering.
  if (pointerId != 0) pointers_.erase(pointerId);
}

bool EventSystem::IsPointerDown(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down;
}

bool EventSystem::IsOverControl(Vec2 screenPoint) const {
  if (!Finite(screenPoint)) return false;
  const auto layouts = UiScene::Layout(engine(), Screen::Size());
  return UiScene::Raycast(layouts, screenPoint) != nullptr;
}

bool EventSystem::IsPointerOverControl(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  return IsOverControl(it->second.position);
}

void EventSystem::ReleaseAll() {
  // Gathered first, because PointerUp erases entries and handlers may change the map during the
  // walk.
  std::vector<std::pair<int, Vec2>> held;
  for (const auto& [id, p] : pointers_) {
    if (p.down) held.emplace_back(id, p.position);
  }
  for (const auto& [id, position] : held) PointerUp(id, position);
  pointers_.clear();
}

// Drops held pointers without sending up or end-of-drag events, unlike ReleaseAll.
void EventSystem::OnDisable() { pointers_.clear(); }

}  // namespace platform::ui
