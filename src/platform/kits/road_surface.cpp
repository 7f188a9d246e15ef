/*
 * Answers from the wheel's ground contact: no hit, or a hit without a collider, counts as off the
 * road.
 */
#include "platform/kits/road_surface.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace platform {

bool IsOnRoadSurface(const WheelCollider& wheel) {
  const std::optional<WheelHit> hit = wheel.GetGroundHit();
  return hit && hit->collider && hit->collider->gameObject().GetComponent<RoadSurface>() != nullptr;
}

}  // namespace platform
