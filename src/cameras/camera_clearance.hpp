#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/engine/transform.hpp"
#include "platform/math/vector.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/render/camera.hpp"

namespace game {

/// How a view keeps its camera out of the fixed world (buildings, land, barriers): what it
/// casts and what it looks past. Moving bodies (traffic) and trigger volumes never block it.
struct CameraClearance {
  /// Layers that block the camera.
  std::uint32_t layerMask = platform::kDefaultRaycastLayers;
  /// Radius of the swept sphere; 0 casts a ray instead.
  float radius = 0.0f;
  /// Colliders on this object and below it do not count (the followed vehicle's own).
  const platform::Transform* ignore = nullptr;

  /// The radius of a sphere round the camera that holds its near plane (plus a little).
  static float RadiusFor(const platform::Camera& camera);

  /// Where the camera may stand: `wanted`, or, when something fixed lies between `focus` (the
  /// point the view looks at) and `wanted`, the point on that line just on the focus's side of
  /// the first obstacle.
  platform::Vec3 Keep(platform::Engine& engine, const platform::Vec3& focus, const platform::Vec3& wanted) const;
  /// Where the camera may stand when it may also rise: `wanted` if it sees `focus`; else the first
  /// place at the same distance and heading but steeper above the focus (up to nearly overhead)
  /// that does; else what Keep gives.
  platform::Vec3 KeepOrRise(platform::Engine& engine, const platform::Vec3& focus, const platform::Vec3& wanted) const;
  /// Whether nothing fixed lies between `focus` and `at`.
  bool Sees(platform::Engine& engine, const platform::Vec3& focus, const platform::Vec3& at) const;

 private:
  /// How far from `focus` toward `wanted` the camera may go; nothing when the way is free.
  std::optional<float> FreeDistance(platform::Engine& engine, const platform::Vec3& focus, const platform::Vec3& wanted) const;
};

}  // namespace game
