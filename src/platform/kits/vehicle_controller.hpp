#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/physics/finite_check.hpp"
#include "platform/physics/raycast_hit.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

class Engine;
class Transform;
class WheelCollider;

/// The wheeled-vehicle physics of the player's vehicle: steer, throttle, brake and
/// handbrake inputs drive an engine with a torque curve through an automatic gearbox
/// (with reverse) into wheel colliders with suspension and tyre grip. Steering narrows
/// with speed. Tuning comes from the preset of its vehicle class. When the object has
/// no rigid body yet, one is built from the preset with a box chassis and its wheels.
/// Adds the wheel of `axle` on one `side` (-1 left, 1 right) under `parent`, hung and sprung
/// as `tuning` says, named "Wheel <axle><L|R>".
WheelCollider* AddTunedWheel(Engine& engine, Transform& parent, const VehicleTuning& tuning, std::size_t axle, int side);

/// One impact of the vehicle's body, numbered in the order the vehicle had them (from 1).
struct VehicleImpact {
  int number = 0;
  /// Change of the vehicle's speed the contact caused, in m/s (the impulse over the mass).
  float speedChange = 0.0f;
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  /// The other collider does not give way: it has no moving body (a building, a sign, a barrier).
  bool staticWorld = false;
};

class VehicleController final : public Behaviour {
 public:
  /// A controller tuned by the preset assets/vehicles/<vehicleClass>.json (defaults when missing).
  explicit VehicleController(std::string vehicleClass = "bus");
  /// A controller with the given tuning.
  explicit VehicleController(VehicleTuning tuning);

  void Awake() override;
  void FixedUpdate() override;

  /// Steer input, nominally -1..1; the steer angle is the maximum angle times it.
  float steerInput() const { return steer_; }
  void SetSteerInput(float value);
  /// Throttle input, clamped to -1..1; a negative value drives backwards.
  float throttleInput() const { return throttle_; }
  void SetThrottleInput(float value);
  /// Brake input, clamped to 0..1.
  float brakeInput() const { return brake_; }
  void SetBrakeInput(float value);
  /// Handbrake input, clamped to 0..1.
  float handbrakeInput() const { return handbrake_; }
  void SetHandbrakeInput(float value);

  /// Signed speed along the vehicle's forward axis in m/s (negative when rolling backwards).
  float forwardSpeed() const;
  /// Steering angle of the steered wheels now, in degrees (positive right).
  float currentSteerAngle() const { return steer_angle_; }
  /// The steering angle at full lock, in degrees.
  float maxSteerAngle() const { return tuning_.maxSteerAngle; }
  /// Simulated engine speed in revolutions per minute.
  float engineRpm() const { return rpm_; }
  /// Simulated gear: 1.. forward, -1 reverse, 0 neutral.
  int currentGear() const { return gear_; }

  /// The first hit of a ray, ignoring the vehicle's own colliders.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = kDefaultRaycastLayers) const;
  /// The first hit of a swept sphere, ignoring the vehicle's own colliders.
  std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                       std::uint32_t layerMask = kDefaultRaycastLayers) const;

  /// Simulated seconds so far in which the vehicle stood on the ground but no wheel on a road
  /// surface (see RoadSurface), counted once per physics step from the wheels' ground contacts.
  /// Steps with every wheel in the air (the drop where the vehicle is put down) do not count.
  float offRoadSeconds() const { return off_road_seconds_; }

  /// Impacts so far, and the last one (its speed change in m/s).
  int impactCount() const { return impact_count_; }
  float lastImpactSpeed() const { return last_impact_speed_; }
  /// The latest impacts, oldest first (at most kRecentImpacts); a reader keeps the last number it saw.
  const std::deque<VehicleImpact>& recentImpacts() const { return recent_impacts_; }
  static constexpr std::size_t kRecentImpacts = 16;

  const VehicleTuning& tuning() const { return tuning_; }
  RigidBody* body() const { return body_.get(); }
  /// The live wheel colliders the controller drives.
  std::vector<WheelCollider*> wheels() const;

 private:
  void Build();
  void UpdateEngine(float dt, float speed, float& drive, float& braking);

  std::string class_;
  VehicleTuning tuning_;
  bool tuned_ = false;
  Ref<RigidBody> body_;
  std::vector<Ref<WheelCollider>> wheel_refs_;
  std::vector<AxleTuning> wheel_axles_;
  FiniteGuard guard_;
  float steer_ = 0.0f;
  float throttle_ = 0.0f;
  float brake_ = 0.0f;
  float handbrake_ = 0.0f;
  float steer_angle_ = 0.0f;
  float rpm_ = 0.0f;
  int gear_ = 0;
  float shift_timer_ = 0.0f;
  float off_road_seconds_ = 0.0f;
  int impact_count_ = 0;
  float last_impact_speed_ = 0.0f;
  std::deque<VehicleImpact> recent_impacts_;
};

}  // namespace platform
