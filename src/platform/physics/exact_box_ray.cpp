#include "platform/physics/exact_box_ray.hpp"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <cmath>

namespace platform {

ExactBoxRay::ExactBoxRay(btCollisionWorld::RayResultCallback& results, const btVector3& from, const btVector3& to)
    : results_(results), from_(from), to_(to) {
  m_collisionFilterGroup = results.m_collisionFilterGroup;
  m_collisionFilterMask = results.m_collisionFilterMask;
  m_flags = results.m_flags;
  m_closestHitFraction = results.m_closestHitFraction;
}

void ExactBoxRay::Cast(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                       btCollisionWorld::RayResultCallback& results) {
  ExactBoxRay ray(results, from, to);
  world.rayTest(from, to, ray);
}

void ExactBoxRay::CastAmong(const std::vector<const btCollisionObject*>& objects, const btVector3& from,
                            const btVector3& to, btCollisionWorld::RayResultCallback& results) {
  ExactBoxRay ray(results, from, to);
  btTransform from_pose = btTransform::getIdentity();
  from_pose.setOrigin(from);
  btTransform to_pose = btTransform::getIdentity();
  to_pose.setOrigin(to);
  btVector3 low = from, high = from;
  low.setMin(to);
  high.setMax(to);
  for (const btCollisionObject* constant : objects) {
    if (ray.m_closestHitFraction == 0.0f) return;  // nothing can come nearer
    // Bullet's ray test takes its objects as changeable, though it changes none.
    auto* object = const_cast<btCollisionObject*>(constant);
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy || !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    btScalar reach = 1.0f;
    btVector3 normal;
    if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, reach, normal)) continue;
    if (!ray.needsCollision(proxy)) continue;
    btCollisionWorld::rayTestSingle(from_pose, to_pose, object, object->getCollisionShape(),
                                    object->getWorldTransform(), ray);
  }
}

bool ExactBoxRay::Intersect(const btTransform& pose, const btVector3& halfExtents, const btVector3& from,
                            const btVector3& to, btScalar& fraction, btVector3& normal) {
  // In the box's frame the numbers stay as small as the distance from its centre.
  const btVector3 a = pose.invXform(from);
  const btVector3 d = pose.invXform(to) - a;
  btScalar enter = -1.0f;
  btScalar leave = 1.0f;
  int face = -1;
  btScalar side = 0.0f;
  bool inside = true;
  for (int axis = 0; axis < 3; ++axis) {
    const btScalar h = halfExtents[axis];
    const btScalar start = a[axis];
    if (start < -h || start > h) inside = false;
    if (std::abs(d[axis]) < 1e-12f) {
      if (start < -h || start > h) return false;  // parallel to this slab and outside it
      continue;
    }
    btScalar t0 = (-h - start) / d[axis];
    btScalar t1 = (h - start) / d[axis];
    btScalar sign = -1.0f;  // entering through the face on the negative side
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      face = axis;
      side = sign;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (inside || face < 0 || enter < 0.0f || enter > 1.0f) return false;
  btVector3 local(0, 0, 0);
  local[face] = side;
  fraction = enter;
  normal = pose.getBasis() * local;
  return true;
}

bool ExactBoxRay::needsCollision(btBroadphaseProxy* proxy) const {
  if (!results_.needsCollision(proxy)) return false;
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape) return true;
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    ReportBox(object, object->getWorldTransform(), *static_cast<const btBoxShape*>(shape), -1);
    return false;
  }
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;  // Bullet's own test
  // A body's shape: boxes under one compound (each collider of the body a child), each
  // answered like a plain box; any other child leaves the whole shape to Bullet.
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  const int children = compound->getNumChildShapes();
  for (int i = 0; i < children; ++i) {
    if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
  }
  for (int i = 0; i < children; ++i) {
    const auto* box = static_cast<const btBoxShape*>(compound->getChildShape(i));
    ReportBox(object, object->getWorldTransform() * compound->getChildTransform(i), *box, i);
  }
  return false;
}

// Reports the box's hit, if it is no farther than the nearest so far; `child` is its index
// in the object's compound shape (-1 for a plain box), as Bullet reports it.
void ExactBoxRay::ReportBox(const btCollisionObject* object, const btTransform& pose, const btBoxShape& box,
                            int child) const {
  btScalar fraction = 1.0f;
  btVector3 normal;
  if (!Intersect(pose, box.getHalfExtentsWithMargin(), from_, to_, fraction, normal) ||
      fraction > results_.m_closestHitFraction) {
    return;
  }
  btCollisionWorld::LocalShapeInfo part;
  part.m_shapePart = -1;
  part.m_triangleIndex = child;
  btCollisionWorld::LocalRayResult result(object, child >= 0 ? &part : nullptr, normal, fraction);
  Report(result, true);
}

btScalar ExactBoxRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  Report(result, normalInWorldSpace);
  return m_closestHitFraction;
}

// Bullet reads the wrapper's fraction to cut the ray short, so it follows the real callback's.
void ExactBoxRay::Report(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) const {
  results_.addSingleResult(result, normalInWorldSpace);
  auto& self = const_cast<ExactBoxRay&>(*this);
  self.m_closestHitFraction = results_.m_closestHitFraction;
  if (results_.m_collisionObject) self.m_collisionObject = results_.m_collisionObject;
}

}  // namespace platform
