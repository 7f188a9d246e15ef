/*
 * Checks the vector functions against values worked out by hand: products, lengths, angles,
 * projection, interpolation and movement towards a target. Results that must be exact are compared
 * with EXPECT_EQ, and rounded ones with a small tolerance. The tests share no state. Two of the
 * angle tests build their turned vectors with AngleAxis, so a change in its sense of rotation or
 * precision shows up there too.
 */
#include "platform/math/vector.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "math_expect.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/scalar.hpp"

namespace platform::math {
namespace {

using test::VecNear;

TEST(Cross, FollowsTheWorldAxes) {
  // Forward is +z, right is +x and up is +y, so z × x gives y. Swapping the operands flips the
  // sign, hence kDown below.
  EXPECT_EQ(Cross(kForward, kRight), kUp);
  EXPECT_EQ(Cross(kRight, kUp), kForward);
  EXPECT_EQ(Cross(kUp, kForward), kRight);
  EXPECT_EQ(Cross(kRight, kForward), kDown);
  EXPECT_EQ(Cross(Vec3(1, 2, 3), Vec3(4, 5, 6)), Vec3(-3, 6, -3));
}

TEST(Normalized, GivesUnitLengthOrZeroButNeverNan) {
  EXPECT_TRUE(VecNear(Normalized(Vec3(3, 0, 4)), Vec3(0.6f, 0, 0.8f), 1e-6f));
  // 1e20 squared is 1e40, beyond the float range of about 3.4e38, so a length taken from a plain
  // float sum of squares would be infinite.
  EXPECT_NEAR(Magnitude(Normalized(Vec3(1e20f, 1e20f, 0))), 1.0f, 1e-6f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Lengths too small or not finite must give exactly zero. A NaN result would fail here as well,
  // since NaN compares unequal to everything.
  for (const Vec3& v : {kZero3, Vec3(1e-6f, 0, 0), Vec3(1e-30f, -1e-30f, 1e-30f), Vec3(nan, 0, 0),
                        Vec3(std::numeric_limits<float>::infinity(), 0, 0)}) {
    EXPECT_EQ(Normalized(v), kZero3) << v.x << ", " << v.y << ", " << v.z;
  }
  EXPECT_EQ(Normalized(Vec2(1e-7f, 0)), kZero2);
  EXPECT_TRUE(VecNear(Normalized(Vec2(0, -5)), Vec2(0, -1), 1e-6f));
}

TEST(Angle, IsUnsignedDegreesAndZeroForZeroVectors) {
  struct Case {
    Vec3 from, to;
    float expected;
  };
  for (const Case& c : std::vector<Case>{{kForward, kRight, 90},
                                         {kForward, kLeft, 90},
                                         {kForward, kBack, 180},
                                         {kForward, Vec3(0, 0, 5), 0},
                                         {Vec3(1, 1, 0), kRight * 3.0f, 45},
                                         {kZero3, kUp, 0},
                                         {kUp, kZero3, 0}}) {
    EXPECT_NEAR(Angle(c.from, c.to), c.expected, 1e-4f);
  }
}

TEST(Angle, StaysAccurateForTinyAngles) {
  const float degrees = 0.001f;
  // The cosine of 0.001° is about 1 - 1.5e-10, which rounds to 1 in float. An angle taken from
  // acos of a float dot product would come out as 0 and miss the tolerance.
  const Vec3 turned = AngleAxis(degrees, kUp) * kForward;
  EXPECT_NEAR(Angle(kForward, turned), degrees, 1e-5f);
}

TEST(SignedAngle, IsPositiveInTheSenseAngleAxisTurns) {
  EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(kForward, kLeft, kUp), -90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(kForward, kRight, kDown), -90.0f, 1e-4f);
  EXPECT_NEAR(SignedAngle(kRight, kUp, kForward), 90.0f, 1e-4f);
  // Turning `from` by the signed angle about the axis lands on `to`.
  for (const Vec3& to : {Vec3(1, 0, 1), Vec3(-2, 0, 1), Vec3(-1, 0, -3), Vec3(0.5f, 0, -1)}) {
    // The targets lie in the plane across kUp, so a turn about kUp can reach them. For (1, 0, 1)
    // the angle is +45°; the turned vector keeps length 1, hence the Normalized(to) below.
    const float angle = SignedAngle(kForward, to, kUp);
    EXPECT_TRUE(VecNear(AngleAxis(angle, kUp) * kForward, Normalized(to), 1e-5f)) << angle;
  }
}

TEST(MoveTowards, MovesByMaxDistanceAndNeverPastTarget) {
  const Vec3 from(1, 2, 3), target(4, 6, 3);  // 5 apart
  EXPECT_TRUE(VecNear(MoveTowards(from, target, 2.5f), Vec3(2.5f, 4, 3), 1e-6f));
  // A step that reaches the target must return it exactly, without rounding, so callers can
  // compare for arrival.
  EXPECT_EQ(MoveTowards(from, target, 5.0f), target);
  EXPECT_EQ(MoveTowards(from, target, 50.0f), target);
  EXPECT_EQ(MoveTowards(target, target, 1.0f), target);
  // A negative distance moves away from the target: 5 units back along (0.6, 0.8, 0) from (1, 2,
  // 3) is (-2, -2, 3).
  EXPECT_TRUE(VecNear(MoveTowards(from, target, -5.0f), Vec3(-2, -2, 3), 1e-6f));
  EXPECT_TRUE(VecNear(MoveTowards(Vec2(0, 0), Vec2(0, 10), 4.0f), Vec2(0, 4), 1e-6f));
  EXPECT_EQ(MoveTowards(Vec2(0, 0), Vec2(0, 10), 11.0f), Vec2(0, 10));
}

TEST(SmoothDamp, VectorConvergesWithoutOvershootAndStaysUnderMaxSpeed) {
  const Vec3 target(10, 0, -20);
  // Starting still, drifting sideways, and rushing at the target fast enough to fly past it.
  for (const Vec3& startVelocity : {kZero3, Vec3(0, 30, 0), target * 20.0f}) {
    for (const float dt : {1 / 60.0f, 0.25f}) {
      Vec3 position = kZero3, velocity = startVelocity;
      // Twenty seconds of simulated time for either step length. The velocity is carried from call
      // to call, so it must live outside this loop.
      for (int i = 0; i < static_cast<int>(20.0f / dt); ++i) {
        position = SmoothDamp(position, target, velocity, 0.4f, kInfinity, dt);
        // Never beyond the target along the line from the start.
        ASSERT_LE(Dot(position - target, target), 1e-3f) << "dt " << dt << " step " << i;
      }
      EXPECT_TRUE(VecNear(position, target, 1e-3f)) << "dt " << dt;
    }
  }

  Vec3 position = kZero3, velocity = kZero3;
  const float maxSpeed = 3.0f, dt = 1 / 60.0f;
  for (int i = 0; i < 300; ++i) {
    // At 3 units per second, 300 steps cover at most about 15 of the 1000 units, so the target
    // stays far off and the speed limit is what holds the motion back.
    const Vec3 next = SmoothDamp(position, Vec3(0, 0, 1000), velocity, 0.5f, maxSpeed, dt);
    ASSERT_LE(Distance(position, next) / dt, maxSpeed * 1.001f) << "step " << i;
    position = next;
  }
}

TEST(ClampMagnitude, ShortensOnlyLongVectors) {
  EXPECT_TRUE(VecNear(ClampMagnitude(Vec3(0, 3, 4), 2.5f), Vec3(0, 1.5f, 2), 1e-6f));
  EXPECT_EQ(ClampMagnitude(Vec3(0, 3, 4), 5.0f), Vec3(0, 3, 4));
  EXPECT_EQ(ClampMagnitude(Vec3(0, 3, 4), 0.0f), kZero3);
  // A negative limit counts as zero; scaling by it would turn the vector round.
  EXPECT_EQ(ClampMagnitude(Vec3(0, 3, 4), -1.0f), kZero3);
}

TEST(Project, SplitsAVectorAlongAndAcrossANonUnitNormal) {
  const Vec3 v(3, 4, 5), normal(0, 2, 0);
  // The dot product 8 is divided by the normal's squared length 4, giving 2 × (0, 2, 0) = (0, 4,
  // 0), so the normal need not be unit length.
  EXPECT_TRUE(VecNear(Project(v, normal), Vec3(0, 4, 0), 1e-6f));
  EXPECT_TRUE(VecNear(ProjectOnPlane(v, normal), Vec3(3, 0, 5), 1e-6f));
  const Vec3 slanted(1, 1, 0);
  EXPECT_TRUE(VecNear(Project(v, slanted) + ProjectOnPlane(v, slanted), v, 1e-5f));
  EXPECT_NEAR(Dot(ProjectOnPlane(v, slanted), slanted), 0.0f, 1e-5f);
  // A zero normal has no direction to project on: the part along it is zero and the part across it
  // is the whole vector.
  EXPECT_EQ(Project(v, kZero3), kZero3);
  EXPECT_EQ(ProjectOnPlane(v, kZero3), v);
}

TEST(Reflect, MirrorsOffThePlane) {
  EXPECT_TRUE(VecNear(Reflect(Vec3(1, -2, 3), kUp), Vec3(1, 2, 3), 1e-6f));
}

TEST(VectorLerp, ClampsTButUnclampedExtrapolates) {
  const Vec3 a(0, 10, -2), b(4, 20, 2);
  EXPECT_EQ(Lerp(a, b, 0.5f), Vec3(2, 15, 0));
  EXPECT_EQ(Lerp(a, b, 3.0f), b);
  EXPECT_EQ(Lerp(a, b, -3.0f), a);
  // At t = 2 the result lies one full span past b: 0 + 2 × 4 = 8, 10 + 2 × 10 = 30 and -2 + 2 × 4
  // = 6.
  EXPECT_EQ(LerpUnclamped(a, b, 2.0f), Vec3(8, 30, 6));
  EXPECT_EQ(Lerp(Vec2(0, 0), Vec2(2, 4), 0.25f), Vec2(0.5f, 1));
  EXPECT_EQ(Lerp(Vec2(0, 0), Vec2(2, 4), 9.0f), Vec2(2, 4));
}

TEST(VectorMeasures, DistanceMagnitudeAndScale) {
  EXPECT_FLOAT_EQ(Distance(Vec3(1, 1, 1), Vec3(3, 4, 7)), 7.0f);
  EXPECT_FLOAT_EQ(Distance(Vec2(1, 1), Vec2(4, 5)), 5.0f);
  EXPECT_FLOAT_EQ(SqrMagnitude(Vec3(1, 2, 2)), 9.0f);
  EXPECT_FLOAT_EQ(Magnitude(Vec3(1, 2, 2)), 3.0f);
  // The squares overflow float here too, though the length itself, 5e20, fits.
  EXPECT_FLOAT_EQ(Magnitude(Vec3(3e20f, 4e20f, 0)), 5e20f);
  EXPECT_EQ(Scale(Vec3(1, 2, 3), Vec3(-1, 0, 2)), Vec3(-1, 0, 6));
  EXPECT_FLOAT_EQ(Dot(Vec3(1, 2, 3), Vec3(4, -5, 6)), 12.0f);
}

}  // namespace
}  // namespace platform::math
