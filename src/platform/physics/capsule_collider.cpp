/*
 * Stores a capsule's centre, radius, height and axis once they pass the finite check, and turns
 * them into a Bullet capsule for the object's world scale.
 */
#include "platform/physics/capsule_collider.hpp"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/physics/finite_check.hpp"

namespace platform {

void CapsuleCollider::SetCenter(const Vec3& center) {
  if (!IsFinite(center)) {
    Log::Warning("Rejected a non-finite capsule centre for '{}'", name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetShape(float radius, float height, Axis direction) {
  if (!IsFinite(radius) || !IsFinite(height) || radius < 0.0f || height < 0.0f) {
    Log::Warning("Rejected capsule radius {} and height {} for '{}'", radius, height, name());
    return;
  }
  radius_ = radius;
  height_ = height;
  direction_ = direction;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) const {
  const Vec3 s = glm::abs(scale);
  const int axis = static_cast<int>(direction_);
  const float along = s[axis];
  // A capsule's section stays round, so the radius follows the larger of the two scales across the
  // axis: along Y with scale (2, 1, 3), radius 0.5 becomes 1.5.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  const float r = radius_ * across;
  const float h = height_ * along;
  if (r <= 0.0f) return nullptr;
  // Bullet wants the length without the caps: r 0.5 and h 2 give 1. When h is below 2r this is 0
  // and the shape is a sphere.
  const float cylinder = std::max(0.0f, h - 2.0f * r);
  switch (direction_) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    case Axis::Y: break;
  }
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace platform
