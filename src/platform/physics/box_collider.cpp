/*
 * Checks and stores a box's centre and size, and builds the matching Bullet box whenever the
 * physics world asks for a shape.
 */
#include "platform/physics/box_collider.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>

#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/finite_check.hpp"

namespace platform {

void BoxCollider::SetCenter(const Vec3& center) {
  if (!IsFinite(center)) {
    Log::Warning("Rejected a non-finite box centre for '{}'", name());
    return;
  }
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  if (!IsFinite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
    Log::Warning("Rejected box size ({}, {}, {}) for '{}'", size.x, size.y, size.z, name());
    return;
  }
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) const {
  // Bullet takes half extents, and the absolute value keeps a mirrored scale usable: size 2 at
  // scale -3 gives a half extent of 3. A zero on one axis returns null, so the collider has no
  // volume.
  const Vec3 half = glm::abs(size_ * scale) * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) return nullptr;
  auto shape = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet shrinks boxes by their margin; keep the margin small against the size.
  shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
  return shape;
}

}  // namespace platform
