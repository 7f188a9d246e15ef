#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vector.hpp"
#include "platform/render/bounds.hpp"

namespace platform {

/// One corner of a triangle: position, normal, texture coordinate and colour.
struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
  Color color{1.0f};
};

/// Triangles in local space, shared by every renderer that shows them.
class Mesh {
 public:
  /// An empty mesh.
  explicit Mesh(std::string name = {});
  /// A mesh of those triangles (see SetGeometry).
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  /// Three indices per triangle.
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  /// Replaces the triangles; indices past the end of the vertices are dropped with a warning.
  void SetGeometry(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  /// The box around every vertex, in local space.
  const Bounds& bounds() const { return bounds_; }

  /// Unique for the process; the GPU cache is keyed by it.
  std::uint64_t id() const { return id_; }
  /// Changes every time the triangles change.
  std::uint64_t version() const { return version_; }

  /// Meshes alive in the process now. A debug count: tests that load and unload scenes compare
  /// it with what it was before, to see that nothing of an unloaded scene is kept.
  static std::size_t liveCount();

 private:
  // Counts its mesh in and out of the live count, copies included.
  struct Counted {
    Counted();
    Counted(const Counted&);
    Counted& operator=(const Counted&) = default;
    ~Counted();
  };

  Counted counted_;
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace platform
