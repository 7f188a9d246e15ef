/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and a change while
 * registered makes the world detach and attach it again.
 */
#include "platform/physics/collider.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/physics_world.hpp"

namespace platform {

Collider::Collider() = default;

Collider::~Collider() {
  if (world_) world_->RemoveCollider(*this);
  else if (parked_) PhysicsWorld::ForgetParked(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == is_trigger_) return;
  is_trigger_ = trigger;
  if (world_) world_->ColliderChanged(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(engine()).AddCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  // Set even outside a world, so that the next Attach builds a new shape instead of reusing the
  // spare one.
  shape_outdated_ = true;
  if (world_) world_->ColliderChanged(*this);
}

}  // namespace platform
