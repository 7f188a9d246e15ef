/*
 * Keeps one list for all event kinds and filters it by kind on each lookup and dispatch.
 */
#include "platform/ui/event_trigger.hpp"

#include "platform/engine/game_object.hpp"

namespace platform::ui {

void EventTrigger::AddListener(PointerEventKind kind, Listener listener) {
  entries_.push_back({kind, std::move(listener)});
}

bool EventTrigger::HandlesPointer(PointerEventKind kind) const {
  for (const Entry& e : entries_) {
    if (e.kind == kind) return true;
  }
  return false;
}

void EventTrigger::OnPointer(PointerEventKind kind, PointerEventData& data) {
  // Index loop: a listener may add listeners.
  for (std::size_t i = 0; i < entries_.size() && !data.used; ++i) {
    if (entries_[i].kind != kind) continue;
    // Copied, since a listener that adds another may make the vector reallocate and so move the
    // function being run.
    Listener listener = entries_[i].listener;
    listener(data);
  }
}

}  // namespace platform::ui
