#pragma once

// A button: a click (pointer down and up on it) calls its listeners, when interactable.

#include <functional>
#include <vector>

#include "platform/ui/selectable.hpp"

namespace platform::ui {

class Button : public Selectable {
 public:
  /// Adds a listener called on every click, in the order added.
  void AddListener(std::function<void()> onClick) { on_click_.push_back(std::move(onClick)); }
  /// Removes every click listener.
  void RemoveAllListeners() { on_click_.clear(); }
  /// Clicks the button as a player would (nothing happens when it is not interactable).
  bool Click();

 protected:
  bool HandlesOwn(PointerEventKind kind) const override { return kind == PointerEventKind::kPointerClick; }
  void OnSelectableEvent(PointerEventKind kind, PointerEventData& data) override;

 private:
  std::vector<std::function<void()>> on_click_;
};

}  // namespace platform::ui
