#pragma once

// The Bullet objects behind a PhysicsWorld; only the physics sources include this.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collision_layers.hpp"
#include "platform/physics/physics_world.hpp"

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
