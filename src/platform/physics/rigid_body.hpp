#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/math/vector.hpp"
#include "platform/physics/finite_check.hpp"

class btCompoundShape;
class btRigidBody;

namespace platform {

class Collider;
class PhysicsWorld;
class WheelCollider;
class WheelRig;

/// Axes a body may not move along or turn about.
enum RigidBodyConstraints : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// A first touch between a body and another collider, reported after the step.
struct Impact {
  Collider* other = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  /// Change of the body's speed the contact caused, in m/s.
  float speedChange = 0.0f;
};

/// A simulated body. Its shape is made of the solid colliders on its object and its
/// descendants; wheel colliders below it make it a wheeled vehicle. Values written
/// while the body is not in the world are kept and applied when it enters.
class RigidBody final : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }
  /// Mass in kg; values ≤ 0 or non-finite are refused with a warning.
  void SetMass(float mass);
  /// Linear drag: the velocity loses drag × dt of itself each second-step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool use);
  /// A kinematic body is moved only by its transform and pushes dynamic ones.
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  std::uint32_t constraints() const { return constraints_; }
  /// Frozen axes (RigidBodyConstraints bits).
  void SetConstraints(std::uint32_t constraints);
  /// Centre of mass in the object's own frame.
  const Vec3& centerOfMass() const { return center_of_mass_; }
  void SetCenterOfMass(const Vec3& center);
  Vec3 worldCenterOfMass() const;

  /// Velocity in m/s (world axes).
  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  /// Angular velocity in radians per second (world axes).
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  /// Velocity of a world point fixed to the body.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  /// Adds a force (or impulse, by `mode`) through the centre of mass for the next step.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Adds a force expressed in the object's own axes.
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Adds a force at a world point (it also turns the body).
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  /// Adds a torque in world axes.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();
  /// True once the body fell below the world's floor (or its pose broke) and was frozen.
  bool frozen() const { return frozen_; }

  /// Called after a step for every new contact of this body with another collider.
  void SetImpactListener(std::function<void(const Impact&)> listener);

  /// The solid colliders that make the body's shape, in attachment order.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  /// The wheel colliders of the body, in attachment order.
  const std::vector<WheelCollider*>& wheels() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class WheelRig;

  void ApplyDamping(float dt);
  void ApplyFactors();
  void ApplyMassProperties();
  std::string label() const;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<WheelRig> rig_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> triggers_;
  std::vector<WheelCollider*> wheels_;  // trigger colliders that ride on this body
  std::function<void(const Impact&)> impact_listener_;
  FiniteGuard guard_;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  float damping_dt_ = 0.0f;  // the step the damping was converted for
  bool use_gravity_ = true;
  bool kinematic_ = false;
  bool frozen_ = false;
  bool rig_stale_ = false;    // the wheel rig is made again before the next step
  bool shape_stale_ = false;  // out of Bullet until its shape is made again
  bool parked_ = false;       // switched off with its Bullet objects and parts kept (see PhysicsWorld::ParkBody)
  bool adopt_on_unpark_ = false;  // a collider or wheel below it came while it was parked
  bool unpark_check_ = false;     // in the world's list of bodies switched on again
  PhysicsWorld* parked_in_ = nullptr;
  std::size_t parked_index_ = 0;  // place in the world's parked list
  std::uint32_t constraints_ = kFreezeNone;
  Vec3 center_of_mass_{0.0f};
  Vec3 pending_velocity_{0.0f};
  Vec3 pending_angular_velocity_{0.0f};
  std::uint64_t stamp_ = ~std::uint64_t{0};
  Vec3 last_position_{0.0f};
  std::uint32_t serial_ = 0;
  int layer_ = 0;
  std::size_t world_index_ = 0;  // place in the world's body list, so that leaving it is O(1)
  std::size_t stale_index_ = 0;  // place in the world's stale list while shape_stale_
};

}  // namespace platform
