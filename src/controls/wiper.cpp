/*
 * Toggles both wiper arms' animators and the sound object together from one flag; Awake fetches
 * the animators, and absent parts are skipped.
 */
#include "controls/wiper.hpp"

#include "platform/engine/game_object.hpp"

namespace game {

void wiper::Awake() {
  if (Wiper1) sapi1 = Wiper1->GetComponent<platform::Animator>();
  if (Wiper2) sapi2 = Wiper2->GetComponent<platform::Animator>();
}

void wiper::TombolWiper() {
  isWiper = !isWiper;
  if (sapi1) sapi1->SetEnabled(isWiper);
  if (sapi2) sapi2->SetEnabled(isWiper);
  if (Suara) Suara->SetActive(isWiper);
}

}  // namespace game
