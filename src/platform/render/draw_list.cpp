/*
 * Sorts a view's renderers into opaque and transparent draw items, dropping those out of view.
 * Cheap checks come first (mesh, material, layer), then the distance and frustum tests on the
 * world-space box, and what survives gets a depth to sort by.
 */
#include "platform/render/draw_list.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/render/frustum.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace platform {

void DrawList::Clear() {
  opaque.clear();
  transparent.clear();
  tested = 0;
  culled = 0;
}

void BuildDrawList(std::span<MeshRenderer* const> renderers, const ViewInfo& view, DrawList& list) {
  list.Clear();
  const Frustum frustum(view.projection * view.view);
  const float max_distance_sq = view.drawDistance * view.drawDistance;
  for (MeshRenderer* renderer : renderers) {
    const Mesh* mesh = renderer->mesh().get();
    const Material* material = renderer->sharedMaterial().get();
    if (!mesh || !material || mesh->indices().empty()) continue;
    // The mask keeps the shift below 32: layer 5 tests bit 0x20, and layer 33 shares layer 1's
    // bit.
    if (!(view.cullingMask & (1u << (renderer->gameObject().layer() & 31)))) continue;
    ++list.tested;
    const Mat4& model = renderer->transform().localToWorldMatrix();
    const Bounds box = mesh->bounds().Transformed(model);
    // Measured to the box's nearest point, or zero with the eye inside: at a draw distance of 100,
    // a box spanning 90 to 200 ahead stays (8100 against 10000).
    const Vec3 nearest = glm::clamp(view.eye, box.min, box.max);
    const Vec3 to_box = nearest - view.eye;
    if (glm::dot(to_box, to_box) > max_distance_sq || !frustum.Intersects(box)) {
      ++list.culled;
      continue;
    }
    const Vec3 center = box.center();
    // Row 2 of the view matrix gives view-space z, negative in front of the eye, so z = -5 becomes
    // depth 5.
    const float depth = -(view.view[0][2] * center.x + view.view[1][2] * center.y + view.view[2][2] * center.z + view.view[3][2]);
    DrawItem item{mesh, material, model, depth, renderer->castShadows, renderer->receiveShadows, material->drawOrder};
    (material->blend == BlendMode::Opaque ? list.opaque : list.transparent).push_back(item);
  }
  // Opaque: by draw order, by material, then near to far (fewer state changes, early depth rejection).
  std::sort(list.opaque.begin(), list.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.material != b.material) return a.material < b.material;
    return a.depth < b.depth;
  });
  // Blending builds on what lies behind, so the farthest are drawn first.
  std::sort(list.transparent.begin(), list.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace platform
