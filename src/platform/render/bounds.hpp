#pragma once

#include "platform/math/vector.hpp"

namespace platform {

/// An axis-aligned box given by its corners.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  Vec3 center() const { return (min + max) * 0.5f; }
  /// Half the size along each axis.
  Vec3 extents() const { return (max - min) * 0.5f; }
  Vec3 size() const { return max - min; }
  /// Grows the box to hold `point`.
  void Encapsulate(const Vec3& point);
  /// The box that holds this box after it is moved by `matrix` (an affine transform).
  Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace platform
