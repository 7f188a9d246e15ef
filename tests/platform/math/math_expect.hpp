/*
 * Gives the math tests assertion results that carry their own failure text, for use inside
 * EXPECT_TRUE. The rotation check is built on the vector check, and the 2D form on the 3D one.
 */
#pragma once

// Comparisons for vectors and rotations that print both sides when they fail.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/quaternion.hpp"
#include "platform/math/vector.hpp"

namespace platform::math::test {

// The tolerance holds per axis and is inclusive, so the distance may be a little larger than it. A
// NaN component fails, because comparing it with <= is false.
inline ::testing::AssertionResult VecNear(const Vec3& actual, const Vec3& expected,
                                          float tolerance) {
  const Vec3 d = actual - expected;
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult VecNear(const Vec2& actual, const Vec2& expected,
                                          float tolerance) {
  // With z set to 0 on both sides the third axis cannot fail; the message shows it as 0.
  return VecNear(Vec3(actual, 0.0f), Vec3(expected, 0.0f), tolerance);
}

// True when a and b turn every vector the same way (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected,
                                               float tolerance = 1e-5f) {
  // Three independent axes fix a rotation completely. Comparing the components instead would call
  // q and -q different.
  for (const Vec3& axis : {kRight, kUp, kForward}) {
    const ::testing::AssertionResult near = VecNear(actual * axis, expected * axis, tolerance);
    if (!near) {
      return ::testing::AssertionFailure() << "rotations differ on axis (" << axis.x << ", "
                                           << axis.y << ", " << axis.z << "): " << near.message();
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult IsUnit(const Quat& q, float tolerance = 1e-5f) {
  // Takes the root so that the tolerance applies to the length itself, not to its square.
  const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (std::fabs(length - 1.0f) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "quaternion length is " << length;
}

}  // namespace platform::math::test
