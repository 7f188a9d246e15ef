#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/physics/finite_check.hpp"

namespace platform {

class RigidBody;
class WheelCollider;

/// The simple car model of traffic cars: a motor, brakes and a few gears driving the
/// wheel colliders below the car's rigid body. It does its work inside Drive, so an idle
/// car costs nothing per frame.
class SimpleCar final : public Component {
 public:
  /// Tuning (per car): torque at the driven wheels, brakes, steering limit, top speed.
  float maxMotorTorque = 1200.0f;
  float maxBrakeTorque = 2500.0f;
  float maxHandbrakeTorque = 4000.0f;
  float maxSteerAngle = 30.0f;
  float topSpeed = 25.0f;
  int gearCount = 4;

  void Awake() override;

  /// Drives the car: accelerator clamped to 0..1, foot brake to -1..0, handbrake to 0..1,
  /// steering to -1..1 (the steer angle of the first two wheels). Non-finite values count as 0.
  void Drive(float accel, float footbrake, float handbrake, float steer);

  /// The car's wheel colliders, front ones first (destroyed ones drop out).
  const std::vector<WheelCollider*>& wheels() const;
  /// The automatic gear the car is in (1..gearCount).
  int currentGear() const { return gear_; }
  /// Signed speed along the car's forward axis, m/s.
  float forwardSpeed() const;

  /// Builds a car's parts on `object`: a rigid body of `mass`, a box chassis of `size`
  /// (its bottom `clearance` above the origin) and four wheel colliders.
  static SimpleCar* Build(GameObject& object, float mass = 1200.0f, const Vec3& size = {1.8f, 1.4f, 4.2f},
                          float clearance = 0.3f);

 private:
  mutable std::vector<WheelCollider*> wheels_;
  mutable std::vector<Ref<WheelCollider>> wheel_refs_;
  Ref<RigidBody> body_;
  int gear_ = 1;
};

}  // namespace platform
