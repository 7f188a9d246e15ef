#pragma once

#include "platform/render/registry.hpp"
#include "platform/render/render_settings.hpp"

namespace platform {

class Camera;
class Engine;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TextMesh;

/// What an engine's scenes hold for drawing: every enabled renderer, camera, light,
/// line and 3D text, and the scene-wide settings. Components list themselves here.
class RenderWorld {
 public:
  /// The world of that engine (made on first use; kept in its asset cache).
  static RenderWorld& Of(Engine& engine);

  Registry<MeshRenderer> renderers;
  Registry<Camera> cameras;
  Registry<Light> lights;
  Registry<LineRenderer> lines;
  Registry<TextMesh> texts;
  Registry<ParticleSystem> particles;
  RenderSettings settings;
};

}  // namespace platform
