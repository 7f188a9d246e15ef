#pragma once

// The benchmark's drive: one player vehicle and traffic cars on a 256 × 256 height-field,
// built once through our layer and once directly on Bullet with the same bodies and wheels.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/math/vector.hpp"

namespace physics_bench {

inline constexpr int kGrid = 256;
inline constexpr float kCell = 2.0f;
inline constexpr float kStep = 1.0f / 50.0f;

/// Gentle rolling ground, the same numbers for both worlds.
std::vector<float> Heights();
/// Where vehicle `i` of `count` starts (x, z), spread over the middle of the grid.
platform::Vec2 StartSpot(int i, int count);
/// Ray origins above the ground for the query benchmarks.
std::vector<platform::Vec3> RayOrigins(int count);

/// Our engine with the full kit on the player vehicle and simple cars for the rest.
struct OurDrive {
  explicit OurDrive(int vehicles);
  platform::Engine engine;
};

/// The same scene written straight on Bullet.
struct BareDrive {
  explicit BareDrive(int vehicles);
  ~BareDrive();
  void Step();

  std::vector<float> heights;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btDefaultVehicleRaycaster raycaster{&world};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  std::vector<float> engine_force;
};

}  // namespace physics_bench
