#pragma once

#include <memory>
#include <vector>

#include "platform/render/gl_gpu_cache.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/gl_surface_programs.hpp"
#include "platform/render/render_backend.hpp"

namespace platform {

/// Draws frames with OpenGL 3.3 core into an offscreen framebuffer (scaled and
/// multisampled by the quality level; at full size without multisampling straight into the
/// final one), puts the 2D layer on top, and copies the result to the window's framebuffer.
/// Needs a current GL context for its whole life.
class GlBackend final : public RenderBackend {
 public:
  /// Compiles the shaders; nullptr (with a log line) when they do not build.
  static std::unique_ptr<GlBackend> Create();
  ~GlBackend() override;

  void Render(const FramePacket& frame) override;
  /// The last frame at the window's size, rows top first.
  Image ReadPixels() override;
  void ReleaseUnusedCopies() override;
  std::string_view name() const override { return "opengl"; }

 private:
  GlBackend() = default;
  struct Surface {
    unsigned int fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
  };
  bool Init();
  void EnsureSurface(Surface& surface, int width, int height, int samples);
  static void FreeSurface(Surface& surface);
  void EnsureShadowMap(int size);
  void DrawShadowMap(const CameraPass& pass, int size);
  void DrawPass(const FramePacket& frame, const CameraPass& pass);
  void DrawSky(const FramePacket& frame, const CameraPass& pass);
  void DrawItems(const FramePacket& frame, const CameraPass& pass, const std::vector<DrawItem>& items, bool transparent);
  void DrawOverlays(const CameraPass& pass);
  void DrawScreen(const FramePacket& frame);
  void SetLighting(GlProgram& program, const FramePacket& frame, const CameraPass& pass);

  std::unique_ptr<GlGpuCache> cache_;
  GlSurfacePrograms surfaces_;
  /// Programs that have this pass's lighting uniforms.
  std::vector<const GlProgram*> lit_this_pass_;
  GlProgram clouds_, sky_, depth_, overlay_, screen_;
  unsigned int empty_vao_ = 0;
  Surface scene_, resolved_, final_;
  /// Where the cameras draw this frame: `scene_`, or `final_` when nothing is scaled or multisampled.
  Surface* drawing_ = &final_;
  int max_samples_ = -1;
  unsigned int shadow_fbo_ = 0, shadow_map_ = 0;
  int shadow_size_ = 0;
  bool shadows_ready_ = false;
  Mat4 shadow_matrix_{1.0f};
};

}  // namespace platform
