/*
 * Tracks whether a control is pressed and usable, and shows both through its graphic's tint.
 * Pointer down and up change the pressed state first; kinds accepted by HandlesOwn then go on to
 * OnSelectableEvent. IsInteractable guards both pointer methods.
 */
#include "platform/ui/selectable.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas_group.hpp"

namespace platform::ui {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  UpdateTint();
}

void Selectable::OnDisable() {
  // A disabled control no longer answers the pointer up that would end the press, so it would come
  // back looking pressed.
  pressed_ = false;
  UpdateTint();
}

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  // The walk starts at the control's own object, and one enabled group that is not interactable is
  // enough to block it.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (const auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->enabled() && !group->interactable) {
      return false;
    }
  }
  return true;
}

void Selectable::UpdateTint() {
  // Disabled wins over pressed. Only the control's own flag is read, so a blocking CanvasGroup
  // leaves the tint as it is.
  if (Graphic* g = targetGraphic.get()) g->SetTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

bool Selectable::HandlesPointer(PointerEventKind kind) const {
  if (!IsInteractable()) return false;  // a disabled control lets events through to its parents
  return kind == PointerEventKind::kPointerDown || kind == PointerEventKind::kPointerUp || HandlesOwn(kind);
}

void Selectable::OnPointer(PointerEventKind kind, PointerEventData& data) {
  if (!IsInteractable()) return;
  if (kind == PointerEventKind::kPointerDown) {
    pressed_ = true;
    UpdateTint();
  } else if (kind == PointerEventKind::kPointerUp) {
    pressed_ = false;
    UpdateTint();
  }
  if (HandlesOwn(kind)) OnSelectableEvent(kind, data);
}

}  // namespace platform::ui
