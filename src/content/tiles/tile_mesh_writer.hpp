#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.hpp"

namespace content {

/// Collects the triangles of one generated tile mesh (and, when asked, the same triangles for a
/// collider). Faces are turned so that they face the given normal, whatever the corner order.
class TileMeshWriter {
 public:
  /// Adds a vertex and returns its index.
  std::uint32_t Vertex(const platform::Vec3& position, const platform::Vec3& normal, const platform::Vec2& uv,
                       const platform::Color& color);
  /// Adds a triangle of existing vertices, facing the side `facing` points to.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const platform::Vec3& facing);
  /// Adds a flat four-cornered face (corners in order round the edge) facing `normal`, with its
  /// texture coordinates scaled by `uvScale`.
  void Quad(const platform::Vec3& a, const platform::Vec3& b, const platform::Vec3& c, const platform::Vec3& d,
            const platform::Vec3& normal, const platform::Color& color, const platform::Vec2& uvScale = platform::Vec2(1.0f));
  /// Adds a box of `size` centred at `center`, turned by `yawDegrees` about the vertical.
  void Box(const platform::Vec3& center, const platform::Vec3& size, float yawDegrees, const platform::Color& color);

  bool empty() const { return indices_.empty(); }
  const std::vector<platform::Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  /// The positions alone, for a collider of the same triangles.
  std::vector<platform::Vec3> Positions() const;
  /// The mesh of everything added so far.
  std::shared_ptr<platform::Mesh> Build(std::string name) const;

 private:
  std::vector<platform::Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace content
