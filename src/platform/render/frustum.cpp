/*
 * Turns a view-projection matrix into six inward-facing planes and tests boxes and points against
 * them by signed distance.
 */
#include "platform/render/frustum.hpp"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace platform {

Frustum::Frustum(const Mat4& vp) {
  const glm::mat4 t = glm::transpose(vp);
  const Vec4 r0 = t[0], r1 = t[1], r2 = t[2], r3 = t[3];
  // Inside means -w <= x <= w, so w + x and w - x must both be non-negative; likewise for y and z.
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : planes_) {
    const float length = glm::length(Vec3(p));
    if (length > 0.0f) p /= length;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  const Vec3 c = box.center();
  const Vec3 e = box.extents();
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    const float reach = glm::dot(glm::abs(n), e);
    // A box is out once it lies wholly behind one plane: with reach 2, a centre 1 behind may pass,
    // 3 behind fails.
    if (glm::dot(n, c) + p.w + reach < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(const Vec3& point) const {
  for (const Vec4& p : planes_) {
    if (glm::dot(Vec3(p), point) + p.w < 0.0f) return false;
  }
  return true;
}

}  // namespace platform
