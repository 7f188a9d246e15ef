#pragma once

// The pointer-event dispatcher of one control: lists of listeners per event kind, called in
// the order they were added. A listener that marks the event used stops the rest.

#include <functional>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/ui/pointer_event.hpp"

namespace platform::ui {

class EventTrigger : public Behaviour, public PointerHandler {
 public:
  using Listener = std::function<void(PointerEventData&)>;

  /// Appends a listener for one kind of event.
  void AddListener(PointerEventKind kind, Listener listener);
  /// Removes every listener.
  void Clear() { entries_.clear(); }

  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointer(PointerEventKind kind, PointerEventData& data) override;

 private:
  struct Entry {
    PointerEventKind kind;
    Listener listener;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform::ui
