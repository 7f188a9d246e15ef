#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.hpp"

namespace platform {

/// A static triangle-mesh collider (roads, buildings). It never joins a moving body:
/// under a rigid body it follows the object's transform like a kinematic part.
class MeshCollider final : public Collider {
 public:
  /// Sets the triangles (three indices per triangle, in the object's own frame). Bad
  /// indices or a count that is not a multiple of three leave the collider empty, with a warning.
  void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
  Vec3 shapeCenter() const override { return Vec3(0.0f); }
  bool convex() const override { return false; }
  bool configured() const override { return !indices_.empty(); }

 private:
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace platform
