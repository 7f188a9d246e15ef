/*
 * Casts from the watched point toward a wanted camera place, and shortens or lifts that place when
 * static geometry is in the way. FreeDistance does the one cast that Sees, Keep and KeepOrRise
 * build on; its empty result means the way is free.
 */
#include "cameras/camera_clearance.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/math/scalar.hpp"
#include "platform/physics/physics_world.hpp"

namespace game {

float CameraClearance::RadiusFor(const platform::Camera& camera) {
  return camera.nearClipPlane * std::tan(camera.fieldOfView * 0.5f * platform::math::kDeg2Rad) + 0.05f;
}

std::optional<float> CameraClearance::FreeDistance(platform::Engine& engine, const platform::Vec3& focus,
                                                  const platform::Vec3& wanted) const {
  const platform::Vec3 way = wanted - focus;
  const float length = glm::length(way);
  // Coinciding points give no direction to cast along. They count as free, so Keep never
  // normalizes a zero vector.
  if (!(length > 1e-4f)) return std::nullopt;
  platform::QueryFilter filter{layerMask, platform::QueryTriggers::Ignore, ignore};
  filter.staticOnly = true;
  const platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  const auto hit = radius > 0.0f ? world.SphereCast(focus, radius, way, length, filter) : world.Raycast(focus, way, length, filter);
  if (!hit) return std::nullopt;
  return hit->distance;
}

platform::Vec3 CameraClearance::Keep(platform::Engine& engine, const platform::Vec3& focus, const platform::Vec3& wanted) const {
  const std::optional<float> free = FreeDistance(engine, focus, wanted);
  return free ? focus + glm::normalize(wanted - focus) * *free : wanted;
}

platform::Vec3 CameraClearance::KeepOrRise(platform::Engine& engine, const platform::Vec3& focus,
                                          const platform::Vec3& wanted) const {
  if (Sees(engine, focus, wanted)) return wanted;
  const platform::Vec3 way = wanted - focus;
  const float length = glm::length(way);
  const platform::Vec2 level(way.x, way.z);
  const float across = glm::length(level);
  // A place straight above or below the focus has no heading to keep, and `across` would be a zero
  // divisor.
  if (length > 1e-4f && across > 1e-4f) {
    const float from = std::atan2(way.y, across) * platform::math::kRad2Deg;
    const platform::Vec2 heading = level / across;
    // Rising in steps of 15 degrees keeps the heading, so a view that reads the rig's yaw keeps it.
    for (float elevation = from + 15.0f; elevation < 88.0f + 15.0f; elevation += 15.0f) {
      // The last try is cut to 88 degrees: starting from 20, the tries are 35, 50, 65, 80 and then
      // 95 taken as 88.
      const float rad = std::min(elevation, 88.0f) * platform::math::kDeg2Rad;
      const platform::Vec3 above = focus + platform::Vec3(heading.x * std::cos(rad), std::sin(rad), heading.y * std::cos(rad)) * length;
      if (Sees(engine, focus, above)) return above;
    }
  }
  return Keep(engine, focus, wanted);
}

bool CameraClearance::Sees(platform::Engine& engine, const platform::Vec3& focus, const platform::Vec3& at) const {
  return !FreeDistance(engine, focus, at);
}

}  // namespace game
