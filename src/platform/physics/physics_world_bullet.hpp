#pragma once

// The Bullet objects behind a PhysicsWorld; only the physics sources include this.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/ref.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

/// What the pair filter needs to know of a Bullet object.
struct ObjectInfo {
  bool known = false;
  bool trigger = false;
  bool dynamic = false;
  const RigidBody* body = nullptr;
};

/// Describes a Bullet object made by a PhysicsWorld (unknown for anything else).
ObjectInfo Describe(const btCollisionObject* object);

/// Pose of a collider's shape in world space (no scale: sizes carry it).
inline btTransform ShapePose(const Transform& t, const Vec3& center) {
  return ToBullet(t.TransformPoint(center), t.rotation());
}

/// Whether two scales are the same within float noise (a shape made at one serves the other).
inline bool SameScale(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-6f))); }

/// A new solid contact of a body that listens for impacts, delivered after the step.
struct PhysicsWorld::ImpactEvent {
  Ref<RigidBody> body;
  Impact impact;
};

struct PhysicsWorld::Bullet {
  static constexpr int kColliderObject = 1;
  static constexpr int kBodyObject = 2;

  struct PairFilter;

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::unique_ptr<btOverlapFilterCallback> filter;
};

}  // namespace platform
