#pragma once

// Only the physics sources include this (it needs Bullet's headers).

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

class btBoxShape;

namespace platform {

/// A ray test that answers plain boxes (roads, walls, trigger volumes) and bodies made of boxes
/// (a compound of them) with an exact slab test in each box's own frame, and leaves every other
/// shape to Bullet. Bullet's own ray
/// against a convex shape walks the shape's support points in single precision and goes
/// wrong on long boxes: off by centimetres to decimetres, or missing them entirely.
/// Rays that start inside a box do not hit it, as with Bullet's convex rays.
class ExactBoxRay final : public btCollisionWorld::RayResultCallback {
 public:
  /// Casts from `from` to `to`, reporting hits to `results` (its filter and fraction rule).
  static void Cast(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& results);

  /// The same cast against `objects` alone, each tried in turn (a ray that misses an object's
  /// bounds skips it, as Bullet's tree would).
  static void CastAmong(const std::vector<const btCollisionObject*>& objects, const btVector3& from,
                        const btVector3& to, btCollisionWorld::RayResultCallback& results);

  /// The entry fraction along from→to into a box of `halfExtents` centred at `pose`, with the
  /// world normal of the face entered; false when the ray misses or starts inside.
  static bool Intersect(const btTransform& pose, const btVector3& halfExtents, const btVector3& from,
                        const btVector3& to, btScalar& fraction, btVector3& normal);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

 private:
  ExactBoxRay(btCollisionWorld::RayResultCallback& results, const btVector3& from, const btVector3& to);
  void Report(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) const;
  void ReportBox(const btCollisionObject* object, const btTransform& pose, const btBoxShape& box, int child) const;

  btCollisionWorld::RayResultCallback& results_;
  btVector3 from_;
  btVector3 to_;
};

}  // namespace platform
