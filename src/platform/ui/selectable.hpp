#pragma once

// What buttons, sliders and toggles share: an interactable flag and the colour tint they lay
// over their target graphic: normal, pressed while the pointer holds them, disabled.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_event.hpp"

namespace platform::ui {

class Selectable : public Behaviour, public PointerHandler {
 public:
  /// The graphic that shows the state; the object's own Graphic when not set.
  Ref<Graphic> targetGraphic;
  Color normalColor{1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// The control's own interactable flag.
  bool interactable() const { return interactable_; }
  /// Sets it (a non-interactable control shows disabledColor and lets events pass to its parents).
  void SetInteractable(bool interactable);
  /// Interactable, active and enabled, and no enclosing group has interactable off.
  bool IsInteractable() const;
  /// Whether a pointer holds it down now.
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  bool HandlesPointer(PointerEventKind kind) const override;
  void OnPointer(PointerEventKind kind, PointerEventData& data) override;

 protected:
  /// Called for events the selectable's own kind answers to, when interactable.
  virtual void OnSelectableEvent(PointerEventKind /*kind*/, PointerEventData& /*data*/) {}
  virtual bool HandlesOwn(PointerEventKind /*kind*/) const { return false; }
  void UpdateTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform::ui
