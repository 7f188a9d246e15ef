#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vector.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/texture.hpp"

namespace platform {

/// Triangles in world space sharing one texture (lines: none; 3D text: the glyph atlas).
struct TriangleBatch {
  std::vector<Vertex> vertices;  // three per triangle
  std::shared_ptr<Texture> texture;
  /// Coverage texture whose red channel is the alpha (glyph atlases).
  bool alphaFromRed = false;
  /// Transparent, or additive (glowing particles).
  BlendMode blend = BlendMode::Transparent;
};

/// What one camera draws this frame.
struct CameraPass {
  ViewInfo view;
  DrawList list;
  std::vector<TriangleBatch> overlays;  // lines and 3D text, drawn after the meshes
  /// Where it draws: a render target, or the screen when null.
  std::shared_ptr<Texture> target;
  ViewportRect rect;
  CameraClear clear = CameraClear::Skybox;
  Color background{0.0f, 0.0f, 0.0f, 1.0f};
  bool invertCulling = false;
};

/// The most lamps a frame lights with (the nearest to the eye): a vehicle's beams and rear glow
/// and the street lamps around it.
inline constexpr std::size_t kMaxFrameLamps = 8;

/// A light as the shaders see it.
struct LightInfo {
  Vec3 position{0.0f};
  /// Unit direction the light travels (directional lights).
  Vec3 direction{0.0f, -1.0f, 0.0f};
  Color color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;
  /// Cosine of half a spot light's cone; below -1 for a light that shines every way.
  float spotCos = -2.0f;
};

/// Textured 2D triangles in screen pixels (top-left origin), drawn over the 3D frame.
struct ScreenBatch {
  struct Corner {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    Color color{1.0f};
  };
  std::vector<Corner> vertices;  // three per triangle
  /// nullptr draws plain colour.
  std::shared_ptr<Texture> texture;
  /// Coverage texture whose red channel is the alpha (glyph atlases).
  bool alphaFromRed = false;
  /// Drawn only inside this rectangle of screen pixels (top-left origin) when set.
  bool clipped = false;
  Vec2 clipMin{0.0f};
  Vec2 clipMax{0.0f};
};

/// Everything a backend needs to draw one frame.
struct FramePacket {
  int width = 0;
  int height = 0;
  QualitySettings quality;
  RenderSettings settings;
  std::optional<LightInfo> sun;
  std::vector<LightInfo> lamps;
  /// Render-target cameras first, then screen cameras, each group in depth order.
  std::vector<CameraPass> passes;
  /// Shadow casters seen from the sun, with the sun's view and projection.
  std::optional<CameraPass> shadows;
  std::vector<ScreenBatch> screen;
  double time = 0.0;
};

}  // namespace platform
