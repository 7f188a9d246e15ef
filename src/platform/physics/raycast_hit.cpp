/*
 * Follows a hit's collider to its rigid body or object, giving nullptr when the hit has no
 * collider.
 */
#include "platform/physics/raycast_hit.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace platform {

RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace platform
