#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.hpp"
#include "platform/render/texture.hpp"

namespace platform {

/// GPU copies of meshes, textures and render targets, uploaded on first use and again
/// when their version changes; copies unused for a while are freed.
class GlGpuCache {
 public:
  struct GpuMesh {
    unsigned int vao = 0, vbo = 0, ibo = 0;
    int count = 0;
    std::uint64_t version = 0;
    std::uint64_t lastFrame = 0;
  };
  struct GpuTarget {
    unsigned int fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
  };

  GlGpuCache();
  ~GlGpuCache();
  GlGpuCache(const GlGpuCache&) = delete;
  GlGpuCache& operator=(const GlGpuCache&) = delete;

  /// The mesh's vertex array, uploaded if needed.
  const GpuMesh& Mesh(const platform::Mesh& mesh);
  /// The GL texture for a texture (a render target's colour surface for targets);
  /// white when `texture` is null.
  unsigned int Texture(const platform::Texture* texture);
  /// The framebuffer a render-target texture is drawn into.
  const GpuTarget& Target(const platform::Texture& texture);
  /// A streaming vertex array for per-frame triangles (lines, text, UI).
  unsigned int streamVao() const { return stream_vao_; }
  unsigned int streamVbo() const { return stream_vbo_; }

  /// Starts a frame; frees copies not used in the last few hundred frames.
  void BeginFrame();
  /// Frees the mesh and texture copies not used in the last `keepFrames` frames (1: all that
  /// the last frame did not draw); returns how many went. They are uploaded again when drawn.
  std::size_t FreeUnused(std::uint64_t keepFrames);

 private:
  struct GpuTexture {
    unsigned int handle = 0;
    std::uint64_t version = 0;
    std::uint64_t lastFrame = 0;
  };

  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  std::unordered_map<std::uint64_t, GpuTarget> targets_;
  unsigned int white_ = 0;
  unsigned int stream_vao_ = 0, stream_vbo_ = 0;
  std::uint64_t frame_ = 0;
};

/// Binds the vertex layout of `Vertex` for the currently bound array buffer.
void BindVertexLayout();

}  // namespace platform
