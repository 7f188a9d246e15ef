#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"

namespace platform {

enum class LightType { Directional, Point, Spot };

/// A light: the sun (directional, shining along its object's forward axis), a lamp (point,
/// lighting within `range`) or a beam (spot: a lamp whose light fills a cone of `spotAngle`
/// degrees round its object's forward axis; drawn from render-quality level 3 up).
class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color{1.0f};
  float intensity = 1.0f;
  /// Reach of a point light in world units.
  float range = 10.0f;
  /// Full opening of a spot light's cone in degrees.
  float spotAngle = 50.0f;
  /// Whether a directional light casts shadows (drawn from quality level 3 up).
  bool shadows = true;
  /// A detail lamp (a vehicle's rear glow or indicator): drawn only at the levels that draw
  /// spot lights, since every lamp in reach makes each pixel it touches dearer to shade.
  bool detail = false;

  /// Lists the light for drawing while it is enabled and active.
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <typename T>
  friend class Registry;
  int registry_slot_ = -1;
};

}  // namespace platform
