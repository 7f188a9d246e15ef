/*
 * Builds and applies 4x4 transforms with glm. The fourth component, 1 for points and 0 for
 * vectors, decides whether the translation column takes part.
 */
#include "platform/math/matrix.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace platform::math {

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling a whole column stretches the image of one local axis, so scale acts before rotation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}

Mat4 Inverse(const Mat4& m) { return glm::inverse(m); }

Vec3 TransformPoint(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

Vec3 TransformVector(const Mat4& m, const Vec3& v) { return Vec3(m * Vec4(v, 0.0f)); }

Vec3 TransformDirection(const Mat4& m, const Vec3& d) {
  return Normalized(TransformVector(m, d)) * Magnitude(d);
}

Vec3 InverseTransformPoint(const Mat4& m, const Vec3& p) { return TransformPoint(Inverse(m), p); }

Vec3 InverseTransformVector(const Mat4& m, const Vec3& v) { return TransformVector(Inverse(m), v); }

}  // namespace platform::math
