/*
 * Gathers vertices and indices for simple shapes in two growing arrays, which Build hands to a new
 * mesh. Boxes, planes, quads and cylinder sides go through AddFace, while cylinder caps go through
 * AddTriangle. Corners are not shared between faces, so each face keeps its own flat normal.
 */
#include "platform/render/mesh_builder.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// Corners must run counter-clockwise seen from the normal's side, starting where the texture
// coordinate is (0, 0); the normal is stored as given, not checked against that order.
void MeshBuilder::AddFace(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal,
                          const Color& color, const Vec2& uvScale) {
  // Taken before the corners are added, so the indices land on this face: with 8 vertices present
  // they are 8, 9, 10 and 8, 10, 11.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({a, normal, Vec2(0, 0) * uvScale, color});
  vertices_.push_back({b, normal, Vec2(1, 0) * uvScale, color});
  vertices_.push_back({c, normal, Vec2(1, 1) * uvScale, color});
  vertices_.push_back({d, normal, Vec2(0, 1) * uvScale, color});
  // Counter-clockwise seen from the side the normal points to.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshBuilder& MeshBuilder::AddBox(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation) {
  // Half the size, because `p` takes corner signs of -1 or 1 and scales them before rotating about
  // the centre.
  const Vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return center + rotation * Vec3(x * h.x, y * h.y, z * h.z); };
  auto n = [&](float x, float y, float z) { return rotation * Vec3(x, y, z); };
  AddFace(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), n(0, 0, 1), color);        // front (+z)
  AddFace(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), n(0, 0, -1), color);   // back
  AddFace(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), n(1, 0, 0), color);        // right
  AddFace(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), n(-1, 0, 0), color);   // left
  AddFace(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), n(0, 1, 0), color);        // top
  AddFace(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), n(0, -1, 0), color);   // bottom
  return *this;
}

MeshBuilder& MeshBuilder::AddPlane(const Vec3& center, const Vec2& size, const Color& color, float uvRepeat) {
  const Vec3 h(size.x * 0.5f, 0.0f, size.y * 0.5f);
  // Starts at the +z edge so that the winding faces up. An `uvRepeat` of 4 runs the texture
  // coordinates from 0 to 4 along both sides.
  AddFace(center + Vec3(-h.x, 0, h.z), center + Vec3(h.x, 0, h.z), center + Vec3(h.x, 0, -h.z),
          center + Vec3(-h.x, 0, -h.z), Vec3(0, 1, 0), color, Vec2(uvRepeat));
  return *this;
}

MeshBuilder& MeshBuilder::AddQuad(const Vec3& center, const Vec2& size, const Color& color) {
  const Vec2 h = size * 0.5f;
  // Starts at +x because, seen from the -z side, the x axis runs to the left.
  AddFace(center + Vec3(h.x, -h.y, 0), center + Vec3(-h.x, -h.y, 0), center + Vec3(-h.x, h.y, 0),
          center + Vec3(h.x, h.y, 0), Vec3(0, 0, -1), color);
  return *this;
}

MeshBuilder& MeshBuilder::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
  // The order of the corners decides which way the normal points. They must not lie on one line,
  // as the cross product would then have no length to normalise.
  const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({a, normal, Vec2(0, 0), color});
  vertices_.push_back({b, normal, Vec2(1, 0), color});
  vertices_.push_back({c, normal, Vec2(0, 1), color});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
  return *this;
}

MeshBuilder& MeshBuilder::AddCylinderX(const Vec3& center, float radius, float width, const Color& color, int segments) {
  // With two sides r0 and r1 would be opposite and their sum, used for the normal, would vanish.
  segments = segments < 3 ? 3 : segments;
  const float hw = width * 0.5f;
  const float step = 6.28318530718f / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * i, a1 = step * (i + 1);
    const Vec3 r0(0, std::cos(a0) * radius, std::sin(a0) * radius);
    const Vec3 r1(0, std::cos(a1) * radius, std::sin(a1) * radius);
    // Points through the middle of the side, so each side is shaded flat. With 4 segments the
    // first runs from +y to +z and its normal is about (0, 0.71, 0.71).
    const Vec3 normal = glm::normalize(r0 + r1);
    AddFace(center + Vec3(hw, 0, 0) + r0, center + Vec3(-hw, 0, 0) + r0, center + Vec3(-hw, 0, 0) + r1,
            center + Vec3(hw, 0, 0) + r1, normal, color);
    AddTriangle(center + Vec3(hw, 0, 0), center + Vec3(hw, 0, 0) + r0, center + Vec3(hw, 0, 0) + r1, color);
    // Swaps r0 and r1 against the other cap, so that this one faces -x.
    AddTriangle(center - Vec3(hw, 0, 0), center - Vec3(hw, 0, 0) + r1, center - Vec3(hw, 0, 0) + r0, color);
  }
  return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  // Copies both arrays, so the builder can go on adding shapes and build again without touching
  // this mesh.
  return std::make_shared<Mesh>(std::move(name), vertices_, indices_);
}

}  // namespace platform
