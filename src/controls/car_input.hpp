#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_controller.hpp"

namespace game {

/// The input adapter on the player's vehicle: every physics step it moves its own values
/// toward the driver input amounts of GameInput (steering by at most 0.1, throttle 0.02,
/// brake and handbrake 0.3 per step) and writes them into the vehicle physics.
class CarInput : public platform::Behaviour {
 public:
  platform::Ref<platform::VehicleController> vehicleController;
  float Steer = 0.0f;
  float Accell = 0.0f;
  float Brake = 0.0f;
  float Handbrake = 0.0f;

  /// Per-step limits of the smoothing.
  static constexpr float kSteerStep = 0.1f;
  static constexpr float kAccelStep = 0.02f;
  static constexpr float kBrakeStep = 0.3f;

  /// Moves `value` toward `target` by at most `step`.
  static float MoveTowards(float value, float target, float step);

  void Awake() override;
  void FixedUpdate() override;
  /// Moves the four values toward the driver input amounts.
  virtual void GetInput();
  /// Writes the four values into the vehicle physics (steer, throttle, brake, handbrake).
  virtual void ApplyInput();

 private:
  bool missing_logged_ = false;
};

}  // namespace game
