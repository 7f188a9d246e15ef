#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector.hpp"
#include "platform/render/mesh.hpp"

namespace platform {

/// Assembles a mesh from simple solids placed in the mesh's local space.
class MeshBuilder {
 public:
  /// A box centred at `center` with the given full size, rotated by `rotation`.
  MeshBuilder& AddBox(const Vec3& center, const Vec3& size, const Color& color = Color(1.0f),
                      const Quat& rotation = Quat(1, 0, 0, 0));
  /// A flat rectangle in the x-z plane facing up, `uvRepeat` texture repeats across it.
  MeshBuilder& AddPlane(const Vec3& center, const Vec2& size, const Color& color = Color(1.0f), float uvRepeat = 1.0f);
  /// A closed cylinder along the local x axis (a wheel), of `segments` sides.
  MeshBuilder& AddCylinderX(const Vec3& center, float radius, float width, const Color& color = Color(1.0f),
                            int segments = 16);
  /// A rectangle facing -z (towards a camera looking along +z), centred at `center`.
  MeshBuilder& AddQuad(const Vec3& center, const Vec2& size, const Color& color = Color(1.0f));
  /// A triangle with its own flat normal.
  MeshBuilder& AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color = Color(1.0f));

  /// The mesh built so far.
  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  void AddFace(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& normal, const Color& color,
               const Vec2& uvScale = Vec2(1.0f));

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace platform
