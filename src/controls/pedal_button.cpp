/*
 * Connects pointer events to a setter of one amount and keeps the image's tint in step. Press and
 * Lift mirror each other: onPress runs before the amount is set, onRelease after it is back to 0.
 * Being worked by keys changes only the look, never the amount.
 */
#include "controls/pedal_button.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"

namespace game {

namespace ui = platform::ui;

void PedalButton::Awake() {
  auto* trigger = GetComponent<ui::EventTrigger>();
  if (!trigger) trigger = gameObject().AddComponent<ui::EventTrigger>();
  const platform::Ref<PedalButton> self(this);
  // The listener captures a Ref and checks it on each event, so it does nothing once the pedal is
  // gone.
  trigger->AddListener(ui::PointerEventKind::kPointerDown, [self](ui::PointerEventData&) {
    if (PedalButton* pedal = self.get()) pedal->Press();
  });
  trigger->AddListener(ui::PointerEventKind::kPointerUp, [self](ui::PointerEventData&) {
    if (PedalButton* pedal = self.get()) pedal->Lift();
  });
}

void PedalButton::Press() {
  held_ = true;
  UpdateLook();
  if (onPress) onPress();
  if (entry) entry(amount);
}

void PedalButton::Lift() {
  held_ = false;
  UpdateLook();
  if (entry) entry(0.0f);
  if (onRelease) onRelease();
}

void PedalButton::ShowWorked(bool worked) {
  if (worked == worked_) return;
  worked_ = worked;
  UpdateLook();
}

void PedalButton::UpdateLook() {
  if (auto* image = GetComponent<ui::Image>()) image->SetTint(looksPressed() ? pressedTint : platform::Color(1.0f));
}

void PedalButton::OnDisable() {
  // Only a held pedal lifts, so hiding an idle one doesn't send a 0 over an amount set elsewhere.
  if (held_) Lift();
}

}  // namespace game
