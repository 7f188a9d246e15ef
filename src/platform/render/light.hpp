#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/math/vector.hpp"

namespace platform {

enum class LightType { Directional, Point };

/// A light: the sun (directional, shining along its object's forward axis) or a lamp
/// (point, lighting within `range`).
class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color{1.0f};
  float intensity = 1.0f;
  /// Reach of a point light in world units.
  float range = 10.0f;
  /// Whether a directional light casts shadows (drawn from quality level 3 up).
  bool shadows = true;

  /// Lists the light for drawing while it is enabled and active.
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <typename T>
  friend class Registry;
  int registry_slot_ = -1;
};

}  // namespace platform
