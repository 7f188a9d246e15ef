#include "controls/arrow_key_driving.hpp"

#include "controls/game_input.hpp"
#include "platform/input/input.hpp"

namespace game {
namespace {

// Writes `pressed` or 0 into an entry point when `key` goes down or up this frame.
void Follow(const platform::Input& input, const char* key, float pressed, void (*entry)(float)) {
  if (input.GetKeyDown(key)) entry(pressed);
  if (input.GetKeyUp(key)) entry(0.0f);
}

}  // namespace

void ArrowKeyDriving::Update() {
  const platform::Input& input = platform::Input::Current();
  Follow(input, "Up", 1.0f, GameInput::VehicleAccel);
  Follow(input, "Down", 1.0f, GameInput::VehicleBrake);
  Follow(input, "Left", -1.0f, GameInput::VehicleSteer);
  Follow(input, "Right", 1.0f, GameInput::VehicleSteer);
  Follow(input, "Space", 1.0f, GameInput::VehicleHandbrake);
}

}  // namespace game
