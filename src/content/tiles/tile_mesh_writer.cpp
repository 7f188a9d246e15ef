/*
 * Gathers vertices and indices in two growing lists, from which a mesh or a collider's triangles
 * are then taken. Boxes are made of quads, quads of triangles, and the winding is settled in one
 * place, as each triangle is added. Indices count from the first vertex of the writer, so one
 * writer can hold many shapes.
 */
#include "content/tiles/tile_mesh_writer.hpp"

#include <glm/geometric.hpp>

#include "platform/math/quaternion.hpp"

namespace content {

std::uint32_t TileMeshWriter::Vertex(const platform::Vec3& position, const platform::Vec3& normal, const platform::Vec2& uv,
                                     const platform::Color& color) {
  vertices_.push_back({position, normal, uv, color});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

// The cross product gives the side the corners wind towards; if that is against `facing`, the last
// two are swapped. For corners (0,0,0), (1,0,0), (0,0,1) it is (0,−1,0), so facing up they are
// stored as a, c, b. The indices must already exist, as they are not checked.
void TileMeshWriter::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const platform::Vec3& facing) {
  const platform::Vec3& pa = vertices_[a].position;
  const platform::Vec3 n = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
  if (glm::dot(n, facing) >= 0.0f) {
    indices_.insert(indices_.end(), {a, b, c});
  } else {
    indices_.insert(indices_.end(), {a, c, b});
  }
}

// Each face gets four vertices of its own, so faces that meet keep separate normals and a hard
// edge. It is split along the diagonal from `a` to `c`, which is why the corners must go round the
// edge.
void TileMeshWriter::Quad(const platform::Vec3& a, const platform::Vec3& b, const platform::Vec3& c, const platform::Vec3& d,
                          const platform::Vec3& normal, const platform::Color& color, const platform::Vec2& uvScale) {
  const std::uint32_t ia = Vertex(a, normal, platform::Vec2(0.0f, 0.0f) * uvScale, color);
  const std::uint32_t ib = Vertex(b, normal, platform::Vec2(1.0f, 0.0f) * uvScale, color);
  const std::uint32_t ic = Vertex(c, normal, platform::Vec2(1.0f, 1.0f) * uvScale, color);
  const std::uint32_t id = Vertex(d, normal, platform::Vec2(0.0f, 1.0f) * uvScale, color);
  Triangle(ia, ib, ic, normal);
  Triangle(ia, ic, id, normal);
}

void TileMeshWriter::Box(const platform::Vec3& center, const platform::Vec3& size, float yawDegrees, const platform::Color& color) {
  const platform::Quat turn = platform::math::Euler(0.0f, yawDegrees, 0.0f);
  const platform::Vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return center + turn * platform::Vec3(x * h.x, y * h.y, z * h.z); };
  auto n = [&](float x, float y, float z) { return turn * platform::Vec3(x, y, z); };
  // One texture unit spans 4 units of length: a box of size (8, 2, 4) gets (2, 0.5) on its sides,
  // (1, 0.5) on its ends and (2, 1) on top.
  const platform::Vec2 side(size.x / 4.0f, size.y / 4.0f), end(size.z / 4.0f, size.y / 4.0f), top(size.x / 4.0f, size.z / 4.0f);
  Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), n(0, 0, 1), color, side);
  Quad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), n(0, 0, -1), color, side);
  Quad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), n(1, 0, 0), color, end);
  Quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), n(-1, 0, 0), color, end);
  // The top is the last face: the box has no underside and is open when seen from below.
  Quad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), n(0, 1, 0), color, top);
}

// Keeps the order of the vertices, so `indices()` fits this list too.
std::vector<platform::Vec3> TileMeshWriter::Positions() const {
  std::vector<platform::Vec3> positions;
  positions.reserve(vertices_.size());
  for (const platform::Vertex& v : vertices_) positions.push_back(v.position);
  return positions;
}

std::shared_ptr<platform::Mesh> TileMeshWriter::Build(std::string name) const {
  return std::make_shared<platform::Mesh>(std::move(name), vertices_, indices_);
}

}  // namespace content
