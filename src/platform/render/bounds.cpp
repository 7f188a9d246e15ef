#include "platform/render/bounds.hpp"

#include <glm/common.hpp>

namespace platform {

void Bounds::Encapsulate(const Vec3& point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

Bounds Bounds::Transformed(const Mat4& m) const {
  // Centre moves with the matrix; the extents grow by the absolute rotation-scale part.
  const Vec3 c = center();
  const Vec3 e = extents();
  const Vec3 wc = Vec3(m * Vec4(c, 1.0f));
  Vec3 we{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    we += glm::abs(Vec3(m[axis])) * e[axis];
  }
  return Bounds{wc - we, wc + we};
}

}  // namespace platform
