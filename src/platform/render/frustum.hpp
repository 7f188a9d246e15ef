#pragma once

#include <array>

#include "platform/math/vector.hpp"
#include "platform/render/bounds.hpp"

namespace platform {

/// The six planes of a camera's view volume, taken from its view-projection matrix.
class Frustum {
 public:
  /// Planes of `viewProjection` (clip space with z in -w..w).
  explicit Frustum(const Mat4& viewProjection);

  /// Whether any part of the box may be inside (boxes near a corner may pass).
  bool Intersects(const Bounds& box) const;
  /// Whether the point is inside or on the volume.
  bool Contains(const Vec3& point) const;

 private:
  std::array<Vec4, 6> planes_{};
};

}  // namespace platform
