/*
 * Checks matrices built from position, rotation and scale against the same steps done by hand,
 * then checks that the inverse functions lead back to the start.
 */
#include "platform/math/matrix.hpp"

#include <gtest/gtest.h>

#include "math_expect.hpp"
#include "platform/math/quaternion.hpp"

namespace platform::math {
namespace {

using test::VecNear;

TEST(TRS, ScalesThenRotatesThenMoves) {
  const Vec3 position(10, 0, -5), scale(2, 3, 4);
  const Quat rotation = Euler(0, 90, 0);
  const Mat4 m = TRS(position, rotation, scale);
  for (const Vec3& p : {kZero3, kForward, Vec3(1, 2, 3), Vec3(-4, 0.5f, 2)}) {
    // The scale works per axis in local space before the rotation. With unequal factors, swapping
    // the two steps would give other points.
    EXPECT_TRUE(VecNear(TransformPoint(m, p), position + rotation * (scale * p), 1e-5f));
  }
  // Forward scaled by 4, yawed to the right, moved.
  EXPECT_TRUE(VecNear(TransformPoint(m, kForward), Vec3(14, 0, -5), 1e-5f));
}

TEST(TRS, VectorsSkipTranslationAndDirectionsKeepTheirLength) {
  const Mat4 m = TRS(Vec3(100, 200, 300), Euler(0, 90, 0), Vec3(2, 2, 5));
  // Forward becomes (0, 0, 5) by the z scale and the yaw turns it to (5, 0, 0); the position adds
  // nothing.
  EXPECT_TRUE(VecNear(TransformVector(m, kForward), Vec3(5, 0, 0), 1e-5f));
  // The length stays 3 although the z scale is 5.
  EXPECT_TRUE(VecNear(TransformDirection(m, kForward * 3.0f), Vec3(3, 0, 0), 1e-5f));
  EXPECT_EQ(TransformDirection(m, kZero3), kZero3);
}

TEST(TRS, InverseTransformsUndoTheForwardOnes) {
  // No scale factor is 0, since such a matrix has no inverse.
  const Mat4 m = TRS(Vec3(1, -2, 3), Euler(20, 40, 60), Vec3(0.5f, 2, 3));
  const Vec3 p(7, 8, -9);
  EXPECT_TRUE(VecNear(InverseTransformPoint(m, TransformPoint(m, p)), p, 1e-4f));
  EXPECT_TRUE(VecNear(InverseTransformVector(m, TransformVector(m, p)), p, 1e-4f));
  EXPECT_TRUE(VecNear(TransformPoint(Inverse(m) * m, p), p, 1e-4f));
}

}  // namespace
}  // namespace platform::math
