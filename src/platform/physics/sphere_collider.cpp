/*
 * Checks and stores a sphere's centre and radius, announces each accepted change through
 * ShapeChanged, and builds the Bullet sphere on request.
 */
#include "platform/physics/sphere_collider.hpp"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/finite_check.hpp"

namespace platform {

void SphereCollider::SetCenter(const Vec3& center) {
  if (!IsFinite(center)) {
    Log::Warning("Rejected a non-finite sphere centre for '{}'", name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!IsFinite(radius) || radius < 0.0f) {
    Log::Warning("Rejected sphere radius {} for '{}'", radius, name());
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  // A sphere cannot stretch per axis, so the largest scale wins: radius 0.5 at scale (1, -3, 2)
  // gives 1.5.
  const float r = radius_ * std::max({s.x, s.y, s.z});
  if (r <= 0.0f) return nullptr;
  return std::make_unique<btSphereShape>(r);
}

}  // namespace platform
