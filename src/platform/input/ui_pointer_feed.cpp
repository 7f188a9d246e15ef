/*
 * Passes one frame's input on: pointer events first, to the UI event system in their recorded
 * order, then the application's life events to the engine.
 */
#include "platform/input/ui_pointer_feed.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/app_event_feed.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/event_system.hpp"

namespace platform {

namespace {

void FeedPointer(Engine& engine, const Input& input) {
  auto* events = engine.FindObjectOfType<ui::EventSystem>();
  if (!events || !events->isActiveAndEnabled()) return;
  // Handlers run inside the calls below and may destroy the event system, so the weak reference is
  // checked before each event instead of trusting the raw pointer.
  const Ref<ui::EventSystem> keep(events);
  for (const PointerEvent& e : input.pointerEvents()) {
    if (!keep) return;  // a handler unloaded the scene
    switch (e.kind) {
      case PointerEvent::Kind::kDown: events->PointerDown(e.pointerId, e.position); break;
      case PointerEvent::Kind::kMove: events->PointerMove(e.pointerId, e.position); break;
      case PointerEvent::Kind::kUp: events->PointerUp(e.pointerId, e.position); break;
    }
  }
}

}  // namespace

void UiPointerFeed::Feed(Engine& engine, const Input& input) {
  FeedPointer(engine, input);
  FeedAppEvents(engine, input);
}

}  // namespace platform
