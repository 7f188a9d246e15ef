/*
 * Turns driver input into vehicle physics input once per physics step. GetInput brings the four
 * stored values up to date, then ApplyInput writes them to the controller and lets the gear
 * selector apply its hold last. The values persist between steps, so each step eases on from where
 * the previous one stopped.
 */
#include "controls/car_input.hpp"

#include <cmath>

#include "controls/control_mode.hpp"
#include "controls/game_input.hpp"
#include "controls/setir.hpp"
#include "controls/transmisi.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"

namespace game {

float CarInput::MoveTowards(float value, float target, float step) {
  // The margin absorbs rounding: from 0.98 toward 1 by 0.02 the gap may come out just above the
  // step, and this still lands on 1.
  if (std::abs(target - value) <= step + 1e-5f) return target;
  return value + (target > value ? step : -step);
}

void CarInput::Awake() { vehicleController = GetComponent<platform::VehicleController>(); }

void CarInput::Start() {
  if (!gearSelector) gearSelector = engine().FindObjectOfType<Transmisi>();
}

void CarInput::FixedUpdate() {
  GetInput();
  ApplyInput();
}

void CarInput::GetInput() {
  switch (StoredControlMode()) {
    case ControlMode::Tombol:
      Steer = MoveTowards(Steer, GameInput::steerAmount, kSteerStep);
      break;
    case ControlMode::Tilt:
      Steer = MoveTowards(Steer, platform::Input::Current().acceleration().x, kSteerStep);
      break;
    case ControlMode::Setir:
      // Taken without easing; after a change to another mode, steering eases on from this value.
      Steer = Setir::GetInput();
      break;
  }
  Accell = MoveTowards(Accell, GameInput::accelAmount, kAccelStep);
  Brake = MoveTowards(Brake, GameInput::brakeAmount, kBrakeStep);
  Handbrake = MoveTowards(Handbrake, GameInput::handbrakeAmount, kBrakeStep);
}

void CarInput::ApplyInput() {
  platform::VehicleController* vehicle = vehicleController.get();
  if (!vehicle) {
    // The flag keeps this from logging again on every physics step.
    if (!missing_logged_) {
      platform::Log::Error(kNoPhysicsLog, name());
      missing_logged_ = true;
    }
    return;
  }
  vehicle->SetSteerInput(Steer);
  vehicle->SetThrottleInput(Accell);
  vehicle->SetBrakeInput(Brake);
  vehicle->SetHandbrakeInput(Handbrake);
  // P and the latched handbrake hold the vehicle in every physics step, not only once a frame.
  if (const Transmisi* gears = gearSelector.get()) gears->HoldVehicle(*vehicle);
}

}  // namespace game
