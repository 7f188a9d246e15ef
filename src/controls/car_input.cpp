#include "controls/car_input.hpp"

#include <cmath>

#include "controls/game_input.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"

namespace game {

float CarInput::MoveTowards(float value, float target, float step) {
  if (std::abs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

void CarInput::Awake() { vehicleController = GetComponent<platform::VehicleController>(); }

void CarInput::FixedUpdate() {
  GetInput();
  ApplyInput();
}

void CarInput::GetInput() {
  Steer = MoveTowards(Steer, GameInput::steerAmount, kSteerStep);
  Accell = MoveTowards(Accell, GameInput::accelAmount, kAccelStep);
  Brake = MoveTowards(Brake, GameInput::brakeAmount, kBrakeStep);
  Handbrake = MoveTowards(Handbrake, GameInput::handbrakeAmount, kBrakeStep);
}

void CarInput::ApplyInput() {
  platform::VehicleController* vehicle = vehicleController.get();
  if (!vehicle) {
    if (!missing_logged_) {
      platform::Log::Error("CarInput on '{}' has no vehicle physics component; the input goes nowhere", name());
      missing_logged_ = true;
    }
    return;
  }
  vehicle->SetSteerInput(Steer);
  vehicle->SetThrottleInput(Accell);
  vehicle->SetBrakeInput(Brake);
  vehicle->SetHandbrakeInput(Handbrake);
}

}  // namespace game
