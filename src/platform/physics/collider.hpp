#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/engine/component.hpp"
#include "platform/math/vector.hpp"

class btCollisionObject;
class btCollisionShape;

namespace platform {

class PhysicsWorld;
class RigidBody;

/// A collision volume on an object. Solid colliders under a rigid body move with it
/// (they form its shape); others are static, or follow their transform when it moves.
/// A trigger volume collides with nothing and reports enter / stay / exit instead.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return is_trigger_; }
  /// Makes the collider a trigger volume (or a solid one again).
  void SetIsTrigger(bool trigger);

  /// The rigid body this collider moves with, or nullptr.
  RigidBody* attachedRigidbody() const { return body_; }
  /// Whether the collider has a volume (a zero-size collider has none and hits nothing).
  bool hasVolume() const { return shape_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The world this collider is in, or nullptr.
  PhysicsWorld* physicsWorld() const { return world_; }
  /// Rebuilds the Bullet shape after a change of size or data.
  void ShapeChanged();
  /// The shape for the object's world scale, or nullptr when it would have no volume.
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
  /// Where the shape's centre sits in the object's own (unscaled) frame.
  virtual Vec3 shapeCenter() const = 0;
  /// Convex shapes can be part of a moving body; meshes and height-fields stay on their own.
  virtual bool convex() const { return true; }
  /// False while the collider still waits for its data (an empty volume is then no mistake).
  virtual bool configured() const { return true; }

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  PhysicsWorld* world_ = nullptr;
  RigidBody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionShape> spare_shape_;  // the last shape, kept while out of Bullet
  std::unique_ptr<btCollisionObject> object_;  // own Bullet object when not part of a body
  int child_index_ = -1;                        // index in the body's compound shape
  std::uint64_t stamp_ = ~std::uint64_t{0};     // transform stamp after our last sync
  Vec3 built_scale_{1.0f};
  std::uint32_t serial_ = 0;                    // registration order, for deterministic event order
  int layer_ = 0;                               // layer given to Bullet
  bool is_trigger_ = false;
  bool warned_empty_ = false;
  bool shape_outdated_ = false;  // the spare shape no longer matches the collider's data
  bool attach_pending_ = false;  // lost its body; placed before the next step or query
  bool parked_ = false;          // switched off while bound to its parked body, and still bound
  std::size_t world_index_ = 0;    // place in the world's collider list, so that leaving it is O(1)
  std::size_t pending_index_ = 0;  // place in the world's pending list while attach_pending_
  int trigger_pairs_ = 0;          // trigger overlaps of the last step it takes part in
};

}  // namespace platform
