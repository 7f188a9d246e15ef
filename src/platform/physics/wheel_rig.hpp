#pragma once

#include <memory>
#include <vector>

class btRaycastVehicle;
class btDiscreteDynamicsWorld;

namespace platform {

class Collider;
class PhysicsWorld;
class RigidBody;
class WheelCollider;

/// The Bullet raycast vehicle behind a rigid body's wheel colliders: it hands the
/// wheels' torques and steer angles to Bullet before a step and reads their ground
/// contacts after it. Wheel rays skip the body's own colliders and every trigger.
class WheelRig {
 public:
  WheelRig(PhysicsWorld& world, btDiscreteDynamicsWorld& bullet, RigidBody& body,
           const std::vector<WheelCollider*>& wheels);
  ~WheelRig();
  WheelRig(const WheelRig&) = delete;
  WheelRig& operator=(const WheelRig&) = delete;

  /// Takes the vehicle out of the simulation, kept for Unpark.
  void Park();
  /// Puts it back as new: wheels at rest, no spin.
  void Unpark();

  /// Applies the wheels' inputs and tuning for a step of `dt`.
  void BeforeStep(float dt);
  /// Reads contacts and spin, and poses the wheel models.
  void AfterStep(float dt);

 private:
  class Raycaster;

  btDiscreteDynamicsWorld& bullet_;
  RigidBody& body_;
  std::vector<WheelCollider*> wheels_;
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  bool parked_ = false;
};

}  // namespace platform
