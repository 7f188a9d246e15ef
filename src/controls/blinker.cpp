/*
 * Blinks a label through a repeating call found by the name registered in Awake.
 */
#include "controls/blinker.hpp"

#include "platform/engine/game_object.hpp"

namespace game {

void Blinker::Awake() { RegisterOperation("FlashLabel", [this] { FlashLabel(); }); }

void Blinker::activeBlinker() {
  FlashLabel();
  InvokeRepeating("FlashLabel", waktu, waktu);
}

void Blinker::disableBlinker() {
  CancelInvoke("FlashLabel");
  // An odd number of flips may have left it hidden.
  if (flashing_Label) flashing_Label->SetActive(true);
}

void Blinker::FlashLabel() {
  if (flashing_Label) flashing_Label->SetActive(!flashing_Label->activeSelf());
}

}  // namespace game
