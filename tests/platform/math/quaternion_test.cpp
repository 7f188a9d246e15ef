/*
 * Pins down the rotation conventions and the functions built on them: Euler angles in degrees
 * there and back, axis turns, look and from-to rotations, blending and stepping. Hand-written
 * direction cases fix the signs and the order first, and plain GLM serves as a second opinion.
 * Later tests lean on this, since they state their expected results through Euler. Rotations are
 * mostly compared by what they do to the axes, because q and -q are equal turns. Random inputs use
 * fixed seeds, so a failure repeats.
 */
#include "platform/math/quaternion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "math_expect.hpp"
#include "platform/math/random.hpp"
#include "platform/math/scalar.hpp"

namespace platform::math {
namespace {

using test::IsUnit;
using test::SameRotation;
using test::VecNear;

// One rotation in degrees (pitch, yaw, roll as x, y, z), a vector and where it must end up.
struct EulerCase {
  Vec3 euler;
  Vec3 input;
  Vec3 expected;
};

TEST(Euler, FollowsTheWorldConventions) {
  for (const EulerCase& c : std::vector<EulerCase>{
           // Yaw +90 turns clockwise seen from above: (x, y, z) -> (z, y, -x).
           {{0, 90, 0}, {1, 2, 3}, {3, 2, -1}},
           {{0, 90, 0}, kForward, kRight},
           {{0, -90, 0}, kForward, kLeft},
           {{0, 180, 0}, kForward, kBack},
           // Pitch +90 tips forward down, and up over to forward.
           {{90, 0, 0}, kForward, kDown},
           {{90, 0, 0}, kUp, kForward},
           {{-30, 0, 0}, kForward, {0, 0.5f, std::sqrt(3.0f) / 2}},
           // Roll +90 lifts right to up, and up over to left.
           {{0, 0, 90}, kRight, kUp},
           {{0, 0, 90}, kUp, kLeft},
           // Order z, then x, then y: any other order fails at least one of these four.
           {{90, 90, 0}, kForward, kDown},
           {{0, 90, 90}, kRight, kUp},
           {{90, 0, 90}, kRight, kForward},
           {{90, 90, 90}, kRight, kRight},
       }) {
    // The last case shows the order: roll takes right to up, pitch takes up to forward, and yaw
    // takes forward back to right.
    EXPECT_TRUE(VecNear(Euler(c.euler) * c.input, c.expected, 1e-6f))
        << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
  }
}

TEST(Euler, ComposesAsYawTimesPitchTimesRoll) {
  Random random(7);
  for (int i = 0; i < 50; ++i) {
    // Two full turns of range per angle also cover negative angles and angles beyond a half turn.
    const Vec3 e(random.Range(-360.0f, 360.0f), random.Range(-360.0f, 360.0f),
                 random.Range(-360.0f, 360.0f));
    // A quaternion product acts from right to left, so the roll written last is applied first.
    const Quat composed = AngleAxis(e.y, kUp) * AngleAxis(e.x, kRight) * AngleAxis(e.z, kForward);
    EXPECT_TRUE(SameRotation(Euler(e), composed)) << e.x << ", " << e.y << ", " << e.z;
    EXPECT_TRUE(SameRotation(Euler(e.x, e.y, e.z), Euler(e)));
  }
}

TEST(Euler, AgreesWithPlainGlmAngleAxis) {
  // glm::angleAxis wants radians and a unit axis. That is why the slanted axis below is normalised
  // for GLM but passed raw to AngleAxis.
  const auto glmTurn = [](float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
  };
  EXPECT_TRUE(VecNear(glmTurn(90, kUp) * kForward, kRight, 1e-6f));
  EXPECT_TRUE(VecNear(glmTurn(90, kRight) * kForward, kDown, 1e-6f));
  EXPECT_TRUE(VecNear(glmTurn(90, kForward) * kRight, kUp, 1e-6f));
  EXPECT_TRUE(SameRotation(Euler(20, 30, 40),
                           glmTurn(30, kUp) * glmTurn(20, kRight) * glmTurn(40, kForward)));
  EXPECT_TRUE(SameRotation(AngleAxis(33, Vec3(1, 2, 3)), glmTurn(33, Normalized(Vec3(1, 2, 3)))));
}

// Angles come back in [0, 360), so -10 returns as 350. At pitch 90 only yaw minus roll matters: 30
// - 40 = -10, given as yaw 350 and roll 0. At pitch -90 it is the sum, 30 + 40 = 70.
TEST(EulerAngles, GivesBackTheAnglesWhenAlreadyInRange) {
  struct Case {
    Vec3 in, out;
  };
  for (const Case& c : std::vector<Case>{{{0, 0, 0}, {0, 0, 0}},
                                         {{10, 20, 30}, {10, 20, 30}},
                                         {{-10, -20, -30}, {350, 340, 330}},
                                         {{45, 270, 359}, {45, 270, 359}},
                                         {{-89, 179, 1}, {271, 179, 1}},
                                         // Gimbal lock: the roll moves into the yaw.
                                         {{90, 30, 40}, {90, 350, 0}},
                                         {{-90, 30, 40}, {270, 70, 0}},
                                         {{90, 0, 0}, {90, 0, 0}}}) {
    const Vec3 out = EulerAngles(Euler(c.in));
    // The tolerance is in degrees.
    EXPECT_TRUE(VecNear(out, c.out, 2e-3f)) << c.in.x << ", " << c.in.y << ", " << c.in.z;
  }
}

// Compares the rotations and not the angles, because different triples can mean the same turn:
// (180, 0, 0) equals (0, 180, 180). The fixed list gathers half turns, several full turns and
// pitches at or just beside 90, where yaw and roll merge.
TEST(EulerAngles, RoundTripsTheRotationInRangeIncludingGimbalLock) {
  std::vector<Vec3> angles{{0, 0, 0},        {180, 0, 0},       {0, 180, 0},       {0, 0, 180},
                           {180, 180, 180},  {120, 45, 30},     {-45, -45, -45},   {720, -540, 361},
                           {90, 0, 0},       {-90, 0, 0},       {90, 123, 45},     {-90, 200, -70},
                           {270, 10, 10},    {89.999f, 10, 20}, {90.001f, 10, 20}, {89.9f, 350, 5},
                           {-89.99f, 0, 90}, {0, 359.999f, 0}};
  Random random(11);
  for (int i = 0; i < 500; ++i) {
    angles.push_back(Vec3(random.Range(-720.0f, 720.0f), random.Range(-720.0f, 720.0f),
                          random.Range(-720.0f, 720.0f)));
  }
  for (const Vec3& in : angles) {
    const Quat q = Euler(in);
    const Vec3 out = EulerAngles(q);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(out[axis], 0.0f);
      // The upper end is open: a tiny negative angle must not be rounded up to 360 when it is
      // wrapped.
      EXPECT_LT(out[axis], 360.0f);
    }
    EXPECT_TRUE(SameRotation(Euler(out), q, 2e-5f)) << in.x << ", " << in.y << ", " << in.z;
  }
}

TEST(EulerAngles, RoundTripsUniformRandomRotations) {
  Random random(3);
  for (int i = 0; i < 1000; ++i) {
    // Evenly spread rotations complement the random angles above, which crowd around steep
    // pitches.
    const Quat q = random.Rotation();
    EXPECT_TRUE(SameRotation(Euler(EulerAngles(q)), q, 2e-5f));
  }
}

TEST(AngleAxis, NormalisesTheAxisAndIgnoresAZeroOne) {
  EXPECT_TRUE(SameRotation(AngleAxis(90, Vec3(0, 7, 0)), Euler(0, 90, 0)));
  EXPECT_TRUE(IsUnit(AngleAxis(90, Vec3(0, 7, 0))));
  // A zero axis has no direction to normalise, so the result is no turn at all instead of NaN.
  EXPECT_TRUE(SameRotation(AngleAxis(90, kZero3), Identity()));
  // Turning backwards about an axis equals turning forwards about its opposite.
  EXPECT_TRUE(SameRotation(AngleAxis(-90, kUp), AngleAxis(90, kDown)));
}

TEST(LookRotation, PointsForwardAndKeepsUpAsCloseAsPossible) {
  struct Case {
    Vec3 forward, up;
  };
  for (const Case& c : std::vector<Case>{{kForward, kUp},
                                         {kRight, kUp},
                                         {Vec3(3, 4, -5), kUp},
                                         {Vec3(1, -10, 0.1f), kUp},
                                         {kForward, Vec3(1, 1, 0)},
                                         {kForward, Vec3(0, 5, 3)},
                                         {Vec3(0, 1, 1), kRight}}) {
    // No up here is parallel to its forward, so a part of it across forward is left to aim at.
    // Neither vector needs unit length or a right angle to the other.
    const Quat q = LookRotation(c.forward, c.up);
    EXPECT_TRUE(IsUnit(q));
    const Vec3 forward = Forward(q), up = Up(q);
    EXPECT_TRUE(VecNear(forward, Normalized(c.forward), 1e-5f));
    // Best up: the part of `up` across forward, normalised.
    EXPECT_TRUE(VecNear(up, Normalized(ProjectOnPlane(c.up, forward)), 1e-5f));
  }
  EXPECT_TRUE(SameRotation(LookRotation(kRight), Euler(0, 90, 0)));
  EXPECT_TRUE(SameRotation(LookRotation(kBack), Euler(0, 180, 0)));
  // Up has to tip over to the right. A roll of +90 takes it to the left, hence the minus.
  EXPECT_TRUE(SameRotation(LookRotation(kForward, kRight), Euler(0, 0, -90)));
}

TEST(LookRotation, DegenerateInputsStillGiveAValidRotation) {
  EXPECT_TRUE(SameRotation(LookRotation(kZero3), Identity()));
  // Without a forward the up vector is ignored too: kRight does not cause a roll.
  EXPECT_TRUE(SameRotation(LookRotation(kZero3, kRight), Identity()));
  // Looking straight down with up = kUp: a plain pitch, the top of the view towards kForward.
  EXPECT_TRUE(SameRotation(LookRotation(kDown), Euler(90, 0, 0)));
  // The length of forward plays no part, and a pitch of -90 raises the view to straight up.
  EXPECT_TRUE(SameRotation(LookRotation(kUp * 3.0f), Euler(-90, 0, 0)));
  for (const Vec3& forward : {kUp, kDown, Vec3(0, 1, 1e-9f), Vec3(2, 2, 2)}) {
    // An up that is parallel to forward or zero leaves the roll open, so only unit length and the
    // forward direction are checked here.
    for (const Vec3& up : {Normalized(forward), kZero3}) {
      const Quat q = LookRotation(forward, up);
      EXPECT_TRUE(IsUnit(q));
      EXPECT_TRUE(VecNear(Forward(q), Normalized(forward), 1e-5f));
    }
  }
}

TEST(FromToRotation, TakesFromOntoToIncludingOppositeVectors) {
  struct Case {
    Vec3 from, to;
  };
  for (const Case& c : std::vector<Case>{{kForward, kRight},
                                         {kForward, kForward},
                                         {Vec3(1, 2, 3), Vec3(-3, 0.5f, 2)},
                                         {kForward, kBack},
                                         {kRight, kLeft},
                                         {kUp, kDown},
                                         {Vec3(1, 2, 3), Vec3(-1, -2, -3)},
                                         {kForward, Vec3(1e-4f, 0, -1)},
                                         {Vec3(0, 0, 5), Vec3(0, 0, 0.5f)}}) {
    // Opposite vectors are the hard case: their cross product is zero and gives no axis. (1e-4, 0,
    // -1) is almost opposite to kForward, so its cross product is tiny but still has to give an
    // accurate axis.
    const Quat q = FromToRotation(c.from, c.to);
    EXPECT_TRUE(IsUnit(q));
    // Both sides are normalised because a rotation cannot change length: 5 along z only has to
    // match the direction of 0.5 along z.
    EXPECT_TRUE(VecNear(q * Normalized(c.from), Normalized(c.to), 1e-5f))
        << c.from.x << ", " << c.from.y << ", " << c.from.z << " -> " << c.to.x << ", " << c.to.y
        << ", " << c.to.z;
  }
  // Half turns of level vectors stay level: about kUp, not through the ground.
  EXPECT_TRUE(SameRotation(FromToRotation(kForward, kBack), Euler(0, 180, 0)));
  EXPECT_TRUE(VecNear(FromToRotation(kRight, kLeft) * kUp, kUp, 1e-6f));
  // A zero vector has no direction, so nothing is turned.
  EXPECT_TRUE(SameRotation(FromToRotation(kZero3, kUp), Identity()));
  // The shortest turn: it leaves the axis across both vectors alone.
  EXPECT_TRUE(VecNear(FromToRotation(kForward, kRight) * kUp, kUp, 1e-6f));
}

TEST(Slerp, HitsEndpointsClampsTAndTakesTheShortArc) {
  // The arc from a to b is 100 degrees of yaw, so t = 0.25 must give 10 + 25 = 35.
  const Quat a = Euler(0, 10, 0), b = Euler(0, 110, 0);
  EXPECT_TRUE(SameRotation(Slerp(a, b, 0.0f), a));
  EXPECT_TRUE(SameRotation(Slerp(a, b, 1.0f), b));
  EXPECT_TRUE(SameRotation(Slerp(a, b, -2.0f), a));
  EXPECT_TRUE(SameRotation(Slerp(a, b, 5.0f), b));
  EXPECT_TRUE(SameRotation(Slerp(a, b, 0.25f), Euler(0, 35, 0)));
  EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.25f), Euler(0, 35, 0))) << "-b is the same rotation";
  // Unclamped t runs past the ends: 10 + 2 * 100 = 210, and 10 - 0.5 * 100 = -40 below.
  EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 2.0f), Euler(0, 210, 0)));
  EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, -0.5f), Euler(0, -40, 0)));
  // 350 to 10 is 20 degrees through zero, so the middle is yaw 0; the long way would give 180.
  EXPECT_TRUE(SameRotation(Slerp(Euler(0, 350, 0), Euler(0, 10, 0), 0.5f), Identity()));
  // With equal ends the arc is zero, where the textbook slerp formula divides by sin 0.
  EXPECT_TRUE(SameRotation(Slerp(a, a, 0.5f), a));
}

TEST(QuatLerp, IsNormalisedAndTakesTheShortArc) {
  const Quat a = Euler(0, 0, 0), b = Euler(0, 90, 0);
  // Only the length is checked at 0.3: a normalised linear blend does not turn at an even rate,
  // though by symmetry it meets the true middle at 0.5.
  EXPECT_TRUE(IsUnit(Lerp(a, b, 0.3f)));
  EXPECT_TRUE(SameRotation(Lerp(a, b, 0.5f), Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Lerp(a, -b, 0.5f), Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Lerp(a, b, 7.0f), b));
}

TEST(QuatAngle, MeasuresTheTurnBetweenRotations) {
  struct Case {
    Quat a, b;
    float expected;
  };
  for (const Case& c : std::vector<Case>{{Identity(), Euler(0, 90, 0), 90},
                                         {Euler(0, 350, 0), Euler(0, 10, 0), 20},
                                         {Identity(), Euler(180, 0, 0), 180},
                                         {Euler(30, 0, 0), -Euler(30, 0, 0), 0},
                                         {Euler(10, 20, 30), Euler(10, 20, 30), 0},
                                         {Identity(), Euler(0, 0.01f, 0), 0.01f}}) {
    // The 0.01 degree case needs care in float: the cosine of half that angle differs from 1 by
    // about 4e-9, which rounds away, so an angle taken from the arc cosine alone would be 0.
    EXPECT_NEAR(Angle(c.a, c.b), c.expected, 1e-4f);
  }
}

TEST(RotateTowards, TurnsByAtMostTheStepAndLandsOnTarget) {
  const Quat from = Identity(), to = Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, 30.0f), Euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, 90.0f), to));
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, 500.0f), to));
  // A negative step turns away from the target.
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, -10.0f), Euler(0, -10, 0)));
  Quat q = from;
  // Twelve steps of 7 make 84 degrees, the thirteenth covers the last 6, and the other seven must
  // leave q where it is.
  for (int i = 0; i < 20; ++i) q = RotateTowards(q, to, 7.0f);
  // Exact equality: the final step has to return the target itself, not a value close to it.
  EXPECT_EQ(q, to);
}

TEST(Quaternion, InverseIdentityAndRotateAgree) {
  const Quat q = Euler(12, 34, 56);
  const Vec3 v(1, -2, 3);
  EXPECT_TRUE(SameRotation(q * Inverse(q), Identity()));
  EXPECT_EQ(Identity() * v, v);
  EXPECT_EQ(Rotate(q, v), q * v);
  EXPECT_TRUE(VecNear(Forward(Euler(0, 90, 0)), kRight, 1e-6f));
  EXPECT_TRUE(VecNear(Up(Euler(90, 0, 0)), kForward, 1e-6f));
  EXPECT_TRUE(VecNear(Right(Euler(0, 0, 90)), kUp, 1e-6f));
  EXPECT_TRUE(IsUnit(Normalized(Quat(2, 0, 0, 2))));
  // A zero quaternion cannot be scaled to length 1, so identity takes its place.
  EXPECT_EQ(Normalized(Quat(0, 0, 0, 0)), Identity());
}

}  // namespace
}  // namespace platform::math
