#include "platform/ui/button.hpp"

#include "platform/engine/game_object.hpp"

namespace platform::ui {

bool Button::Click() {
  if (!IsInteractable()) return false;
  // Copy: a listener may change the list (or destroy the button).
  const auto listeners = on_click_;
  for (const auto& listener : listeners) listener();
  return true;
}

void Button::OnSelectableEvent(PointerEventKind kind, PointerEventData& data) {
  if (kind != PointerEventKind::kPointerClick) return;
  data.Use();
  Click();
}

}  // namespace platform::ui
