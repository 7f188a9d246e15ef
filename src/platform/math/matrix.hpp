#pragma once

// 4x4 transform matrices (column vectors: a point p becomes M * (p, 1)).

#include "platform/math/vector.hpp"

namespace platform::math {

/// Matrix that scales, then rotates, then moves to position.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
/// The matrix that undoes m (m must not be singular).
Mat4 Inverse(const Mat4& m);

/// Point p moved by m, translation included (an affine m is assumed: no divide by w).
Vec3 TransformPoint(const Mat4& m, const Vec3& p);
/// Vector v through m's rotation and scale, without its translation.
Vec3 TransformVector(const Mat4& m, const Vec3& v);
/// Direction d turned by m without translation, and scaled back to d's own length.
Vec3 TransformDirection(const Mat4& m, const Vec3& d);
/// Point p taken from m's space back into the outer one (the inverse of TransformPoint).
Vec3 InverseTransformPoint(const Mat4& m, const Vec3& p);
/// Vector v taken back through m's rotation and scale (the inverse of TransformVector).
Vec3 InverseTransformVector(const Mat4& m, const Vec3& v);

}  // namespace platform::math
