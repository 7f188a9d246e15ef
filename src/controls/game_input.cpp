/*
 * Keeps four driving amounts in static fields, stored as given with no clamping; zeroing goes
 * through the same setters, then bumps a counter.
 */
#include "controls/game_input.hpp"

namespace game {

void GameInput::VehicleAccel(float amount) { accelAmount = amount; }
void GameInput::VehicleSteer(float amount) { steerAmount = amount; }
void GameInput::VehicleBrake(float amount) { brakeAmount = amount; }
void GameInput::VehicleHandbrake(float amount) { handbrakeAmount = amount; }

void GameInput::ZeroAll() {
  VehicleAccel(0.0f);
  VehicleSteer(0.0f);
  VehicleBrake(0.0f);
  VehicleHandbrake(0.0f);
  ++zeroings;
}

}  // namespace game
