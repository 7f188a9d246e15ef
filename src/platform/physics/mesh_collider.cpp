/*
 * Keeps a checked triangle list and turns it into a static Bullet mesh shape. SetMesh stores the
 * data and marks the current shape outdated; MakeShape then copies the data, scaled, into an
 * object that owns both the arrays and the shape reading them.
 */
#include "platform/physics/mesh_collider.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/physics/finite_check.hpp"

namespace platform {
namespace {

// Bullet reads the triangles where they lie; the data must live as long as the shape.
struct MeshData {
  std::vector<float> positions;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;

  MeshData(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& source, const Vec3& scale) {
    positions.reserve(vertices.size() * 3);
    // The scale is baked into the copied vertices, so a different scale needs a new shape.
    for (const Vec3& v : vertices) {
      positions.push_back(v.x * scale.x);
      positions.push_back(v.y * scale.y);
      positions.push_back(v.z * scale.z);
    }
    indices.assign(source.begin(), source.end());
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    array.addIndexedMesh(mesh, PHY_INTEGER);
  }
};

// MeshData must stay the first base: bases are built in order and destroyed in reverse, so the
// arrays are filled before Bullet builds its tree over them and are freed only after the shape.
class OwnedMeshShape final : private MeshData, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices, const Vec3& scale)
      : MeshData(vertices, indices, scale), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
  bool valid = indices.size() % 3 == 0;
  for (std::uint32_t i : indices) valid = valid && i < vertices.size();
  for (const Vec3& v : vertices) valid = valid && IsFinite(v);
  if (!valid) {
    Log::Warning("Mesh collider '{}' got bad triangles ({} vertices, {} indices); it stays empty", name(),
                 vertices.size(), indices.size());
    // With no indices left, MakeShape returns null and configured() is false, so Attach does not
    // add its own warning about an empty volume.
    vertices.clear();
    indices.clear();
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) const {
  if (indices_.empty()) return nullptr;
  return std::make_unique<OwnedMeshShape>(vertices_, indices_, scale);
}

}  // namespace platform
