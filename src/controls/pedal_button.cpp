#include "controls/pedal_button.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/event_trigger.hpp"

namespace game {

namespace ui = platform::ui;

void PedalButton::Awake() {
  auto* trigger = GetComponent<ui::EventTrigger>();
  if (!trigger) trigger = gameObject().AddComponent<ui::EventTrigger>();
  const platform::Ref<PedalButton> self(this);
  trigger->AddListener(ui::PointerEventKind::kPointerDown, [self](ui::PointerEventData&) {
    if (PedalButton* pedal = self.get()) pedal->Press();
  });
  trigger->AddListener(ui::PointerEventKind::kPointerUp, [self](ui::PointerEventData&) {
    if (PedalButton* pedal = self.get()) pedal->Lift();
  });
}

void PedalButton::Press() {
  held_ = true;
  if (onPress) onPress();
  if (entry) entry(amount);
}

void PedalButton::Lift() {
  held_ = false;
  if (entry) entry(0.0f);
  if (onRelease) onRelease();
}

void PedalButton::OnDisable() {
  if (held_) Lift();
}

}  // namespace game
