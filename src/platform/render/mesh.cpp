/*
 * Holds triangle geometry and keeps indices, bounds and version in step with it. SetGeometry
 * filters the indices, stores both arrays, refits the box and raises the version. A counting
 * member tracks live meshes in one atomic.
 */
#include "platform/render/mesh.hpp"

#include <atomic>

#include "platform/log/log.hpp"
#include "platform/render/resource_id.hpp"

namespace platform {
namespace {

std::atomic<std::size_t> live_meshes{0};

}  // namespace

Mesh::Counted::Counted() { live_meshes.fetch_add(1, std::memory_order_relaxed); }
// A copy is destroyed on its own, so it must be counted too.
Mesh::Counted::Counted(const Counted&) { live_meshes.fetch_add(1, std::memory_order_relaxed); }
Mesh::Counted::~Counted() { live_meshes.fetch_sub(1, std::memory_order_relaxed); }

std::size_t Mesh::liveCount() { return live_meshes.load(std::memory_order_relaxed); }

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextResourceId()) {}

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) : Mesh(std::move(name)) {
  SetGeometry(std::move(vertices), std::move(indices));
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  // Cuts an incomplete last triangle: 8 indices become 6.
  indices.resize(indices.size() / 3 * 3);
  std::size_t kept = 0;
  bool dropped = false;
  for (std::size_t t = 0; t < indices.size(); t += 3) {
    if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size()) {
      dropped = true;
      continue;
    }
    // Compacts in place; `kept` never passes `t`, so no unread index is overwritten.
    for (int k = 0; k < 3; ++k) indices[kept++] = indices[t + k];
  }
  indices.resize(kept);
  if (dropped) Log::Warning("Mesh {}: triangles with indices past the vertices were dropped", name_);
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  bounds_ = Bounds{};
  if (!vertices_.empty()) {
    // Starts at the first vertex, since a default box might take in points outside the mesh.
    bounds_ = Bounds{vertices_[0].position, vertices_[0].position};
    for (const Vertex& v : vertices_) bounds_.Encapsulate(v.position);
  }
  ++version_;
}

}  // namespace platform
