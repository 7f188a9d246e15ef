#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform {

class Material;
class Mesh;
class MeshRenderer;

/// One mesh to draw with one material at one world matrix.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model{1.0f};
  /// Distance along the view axis, for sorting.
  float depth = 0.0f;
  bool castShadows = true;
  bool receiveShadows = true;
  /// The material's draw order, the first key of the opaque sort.
  int order = 0;
};

/// The eye a draw list is built for.
struct ViewInfo {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 eye{0.0f};
  /// Objects whose box lies wholly farther than this are skipped.
  float drawDistance = 1e9f;
  std::uint32_t cullingMask = 0xffffffffu;
};

/// The visible renderers of one view: opaque ones by draw order, then front to back grouped
/// by material; transparent ones back to front.
struct DrawList {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  /// Renderers tested, and those dropped by the frustum or the draw distance.
  std::size_t tested = 0;
  std::size_t culled = 0;

  /// Empties the list, keeping its storage.
  void Clear();
};

/// Fills `list` with the renderers visible from `view`; reuses its storage.
void BuildDrawList(std::span<MeshRenderer* const> renderers, const ViewInfo& view, DrawList& list);

}  // namespace platform
