#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/math/vector.hpp"
#include "platform/render/frame_packet.hpp"
#include "platform/render/glyph_atlas_textures.hpp"
#include "platform/render/render_backend.hpp"

namespace platform {

class Engine;
class RenderWorld;

/// The drawing step of the frame loop: each frame it gathers the cameras, lights,
/// renderers, lines and texts of the engine's scenes, culls them per camera, and hands
/// the frame to its backend. Registers itself with the engine while it lives.
class RenderSystem final : public EngineSystem {
 public:
  /// Fills the 2D layer drawn over the 3D frame (the UI), for a surface of that size.
  using ScreenSource = std::function<void(std::vector<ScreenBatch>& batches, Vec2 surfaceSize)>;

  /// Draws the engine's frames through `backend` (a null one, with an error line, when it is null).
  RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Builds this frame's passes and hands them to the backend (called by the engine after LateUpdate).
  void Draw() override;
  /// Low memory: the backend lets go of the GPU copies the last frame did not use.
  void OnAppEvent(AppEvent event) override;

  /// Size in pixels of the window or offscreen surface drawn into.
  void SetSurfaceSize(int width, int height);
  Vec2 surfaceSize() const { return Vec2(width_, height_); }

  /// Sets what fills the 2D layer each frame (the UI); none draws no 2D layer.
  void SetScreenSource(ScreenSource source) { screen_source_ = std::move(source); }
  /// Textures of the glyph atlases, shared with the 2D layer.
  GlyphAtlasTextures& glyphTextures() { return glyph_textures_; }

  /// The backend frames go to (for screenshots: ReadPixels).
  RenderBackend& backend() { return *backend_; }
  /// The description of the last frame drawn.
  const FramePacket& lastFrame() const { return packet_; }

 private:
  void BuildPass(class Camera& camera, CameraPass& pass);
  void BuildLines(const ViewInfo& view, std::vector<TriangleBatch>& batches) const;
  void BuildTexts(const ViewInfo& view, std::vector<TriangleBatch>& batches);
  void BuildParticles(const ViewInfo& view, std::vector<TriangleBatch>& batches);
  void BuildShadows(const CameraPass& main);
  void GatherLights(const Vec3& eye);

  Engine& engine_;
  RenderWorld& world_;
  std::unique_ptr<RenderBackend> backend_;
  ScreenSource screen_source_;
  GlyphAtlasTextures glyph_textures_;
  int width_ = 1280;
  int height_ = 720;
  FramePacket packet_;
  std::shared_ptr<Texture> particle_texture_;
  std::vector<std::pair<float, std::size_t>> particle_order_;
};

}  // namespace platform
