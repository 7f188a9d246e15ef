#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_controller.hpp"

namespace game {

class Transmisi;

/// The input adapter on the player's vehicle. Every physics step it reads the control mode
/// from the profile ("Setir"), moves its own values toward the driver input amounts (steering
/// by at most 0.1 in button and tilt mode, throttle 0.02, brake and handbrake 0.3 per step;
/// the wheel widget's value is taken as it is) and writes them into the vehicle physics.
class CarInput : public platform::Behaviour {
 public:
  platform::Ref<platform::VehicleController> vehicleController;
  float Steer = 0.0f;
  float Accell = 0.0f;
  float Brake = 0.0f;
  float Handbrake = 0.0f;
  /// The gear selector whose hold goes over the handbrake input (found before the first frame).
  platform::Ref<Transmisi> gearSelector;

  /// Per-step limits of the smoothing.
  static constexpr float kSteerStep = 0.1f;
  static constexpr float kAccelStep = 0.02f;
  static constexpr float kBrakeStep = 0.3f;
  /// The log line of a player vehicle without vehicle physics ({} is its name).
  static constexpr const char* kNoPhysicsLog = "Player vehicle '{}' has no vehicle physics component; driving input is ignored";

  /// Moves `value` toward `target` by at most `step` (a distance within float rounding of
  /// `step` lands on the target, so 50 steps of 0.02 reach 1 exactly).
  static float MoveTowards(float value, float target, float step);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  /// Moves the four values toward the driver input amounts (steering per the control mode).
  virtual void GetInput();
  /// Writes the four values into the vehicle physics (steer, throttle, brake, handbrake).
  virtual void ApplyInput();

 private:
  bool missing_logged_ = false;
};

}  // namespace game
