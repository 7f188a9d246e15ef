#pragma once

#include <cstdint>

#include "platform/math/vector.hpp"
#include "platform/physics/collision_layers.hpp"

namespace platform {

class Collider;
class GameObject;
class RigidBody;
class Transform;

/// Whether a query reports trigger volumes: as the world's setting says, always, or never.
enum class QueryTriggers { UseGlobal, Collide, Ignore };

/// What a query may hit.
struct QueryFilter {
  /// Layers the query sees.
  std::uint32_t layerMask = kDefaultRaycastLayers;
  QueryTriggers triggers = QueryTriggers::UseGlobal;
  /// Colliders on this object or its descendants are skipped (a vehicle's own colliders).
  const Transform* ignoreRoot = nullptr;
  /// Only the fixed world counts: colliders of rigid bodies (moving or kinematic) are skipped.
  bool staticOnly = false;
  /// The fixed world's triangle meshes and terrains (the ground, mostly) are skipped: what is
  /// left is far cheaper to cast against.
  bool skipFixedMeshes = false;
};

/// One result of a ray cast, sphere cast or overlap. The collider stays valid
/// until it is disabled or destroyed.
struct RaycastHit {
  /// World point of the contact.
  Vec3 point{0.0f};
  /// Surface normal at the point, in world space.
  Vec3 normal{0.0f, 1.0f, 0.0f};
  /// Distance along the cast from its origin (for an overlap: from the centre to the point).
  float distance = 0.0f;
  Collider* collider = nullptr;

  /// The rigid body the collider belongs to, or nullptr.
  RigidBody* rigidbody() const;
  /// The object of the collider.
  GameObject* gameObject() const;
};

}  // namespace platform
