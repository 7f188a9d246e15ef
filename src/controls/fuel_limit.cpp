/*
 * Subtracts frame time from a countdown, displays the rest and sends one message when it runs out.
 */
#include "controls/fuel_limit.hpp"

#include <cmath>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace game {

void FuelLimit::Update() {
  timeLeft -= engine().time().deltaTime;
  // The whole seconds left, as the "0" format rounds them.
  if (countdownTxt) countdownTxt->text = std::to_string(std::lround(std::fmax(timeLeft, 0.0f)));
  if (timeLeft < 0.0f) {
    // Later frames drop below 0 again, so `onetime` limits the message to one.
    timeLeft = 0.0f;
    if (!onetime) {
      onetime = true;
      if (platform::GameObject* controller = gameManager.get()) controller->SendMessage(kShowAd);
    }
  }
}

}  // namespace game
