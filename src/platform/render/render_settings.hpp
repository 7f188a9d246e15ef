#pragma once

#include <memory>

#include "platform/engine/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform {

class Light;
class Material;

enum class AmbientMode { Flat, Skybox };
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Scene-wide lighting: ambient light, fog, the sky material and the sun.
struct RenderSettings {
  /// Skybox: the ambient colour follows the sky's exposure; Flat: `ambientLight` as is.
  AmbientMode ambientMode = AmbientMode::Flat;
  Color ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
  float ambientIntensity = 1.0f;

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
  float fogDensity = 0.01f;
  float fogStartDistance = 50.0f;
  float fogEndDistance = 400.0f;

  /// Drawn behind everything by cameras that clear to the sky ("Skybox/Procedural").
  std::shared_ptr<Material> skybox;
  /// The directional light that casts shadows; when unset, the first directional light.
  Ref<Light> sun;
};

}  // namespace platform
