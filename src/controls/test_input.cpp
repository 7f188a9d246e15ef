/*
 * Prints the player's vehicle inputs into text labels for as long as a vehicle controller is
 * known. The lookup runs in Awake and, if no player was found, once more in Start; Update only
 * reads what they stored.
 */
#include "controls/test_input.hpp"

#include <charconv>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace game {

std::string TestInput::Plain(float value) {
  if (!std::isfinite(value)) return "0";
  char text[64];
  // Fixed format keeps exponents out, and comparing with 0 turns -0 into a plain 0. Even the
  // longest float takes about 50 characters, so the buffer holds it.
  const auto result = std::to_chars(text, text + sizeof text, value == 0.0f ? 0.0f : value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

void TestInput::Awake() { FindPlayer(); }

// The vehicle may be created after the readout; look again before the first frame.
void TestInput::Start() {
  if (!player) FindPlayer();
}

void TestInput::FindPlayer() {
  platform::GameObject* found = engine().FindWithTag("Player");
  if (!found) return;
  player = found;
  vehicleController = found->GetComponent<platform::VehicleController>();
}

void TestInput::Update() {
  const platform::VehicleController* vehicle = vehicleController.get();
  if (!vehicle) return;
  const auto write = [](const platform::Ref<platform::ui::Text>& label, float value) {
    if (platform::ui::Text* text = label.get()) text->text = Plain(value);
  };
  write(Setir, vehicle->steerInput());
  write(Gas, vehicle->throttleInput());
  write(rem, vehicle->brakeInput());
  write(Handrem, vehicle->handbrakeInput());
}

}  // namespace game
