#pragma once

#include <optional>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/physics/finite_check.hpp"

namespace platform {

class Collider;
class RigidBody;
class Transform;

/// Where a wheel touches the ground.
struct WheelHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  /// Suspension force pressing the wheel down, in newtons.
  float force = 0.0f;
  /// 1 while the tyre grips, less while it slides.
  float grip = 1.0f;
  Collider* collider = nullptr;
};

/// A wheel of a vehicle: a suspension ray hanging below the object's position, on a
/// rigid body among its ancestors. Torques and the steer angle are applied every step.
/// The object's position is the top of the suspension; the wheel hangs up to
/// `suspensionDistance` below it.
class WheelCollider final : public Component {
 public:
  /// Tuning, read every step.
  float radius = 0.4f;
  float suspensionDistance = 0.3f;
  /// Suspension spring in N/m and damper in N·s/m.
  float spring = 35000.0f;
  float damper = 4500.0f;
  /// Tyre grip: the largest friction force is this times the suspension force.
  float frictionSlip = 1.5f;
  /// How much of the sideways tyre force tips the body over (0 none, 1 all).
  float rollInfluence = 0.1f;
  /// Upper limit of the suspension force in newtons (0: five times the body's weight).
  float maxSuspensionForce = 0.0f;
  /// The visible wheel, posed every step when set (spin and steering included).
  Ref<Transform> wheelModel;

  /// Steer angle in degrees; positive turns right.
  float steerAngle() const { return steer_angle_; }
  void SetSteerAngle(float degrees);
  /// Driving torque in N·m (negative drives backwards).
  float motorTorque() const { return motor_torque_; }
  void SetMotorTorque(float torque);
  /// Braking torque in N·m (≥ 0).
  float brakeTorque() const { return brake_torque_; }
  void SetBrakeTorque(float torque);

  /// Whether the wheel touched the ground in the last step.
  bool isGrounded() const { return grounded_; }
  /// The ground contact of the last step, if any (its collider nullptr when destroyed since).
  std::optional<WheelHit> GetGroundHit() const;
  /// Wheel turns per minute (signed, forward positive).
  float rpm() const { return rpm_; }
  /// Current suspension length (top of the suspension to the wheel centre).
  float suspensionLength() const { return suspension_length_; }
  /// The wheel's position in the frame of the body's object.
  Vec3 positionInVehicle() const;
  /// The body the wheel belongs to, or nullptr.
  RigidBody* attachedRigidbody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  ~WheelCollider() override;

 private:
  friend class WheelRig;
  friend class PhysicsWorld;

  RigidBody* body_ = nullptr;
  bool registered_ = false;
  bool parked_ = false;          // switched off while on its parked body's rig, and still on it
  bool pending_ = false;         // its body was parked under it: placed before the next step
  std::size_t world_index_ = 0;  // place in the world's wheel list
  std::size_t pending_index_ = 0;
  FiniteGuard guard_;
  float steer_angle_ = 0.0f;
  float motor_torque_ = 0.0f;
  float brake_torque_ = 0.0f;
  bool grounded_ = false;
  float rpm_ = 0.0f;
  float suspension_length_ = 0.0f;
  WheelHit hit_;
  Ref<Collider> hit_collider_;
};

}  // namespace platform
