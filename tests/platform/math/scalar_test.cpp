/*
 * Checks the scalar helpers: limiting, blending, wrapping, angle arithmetic, stepping towards a
 * target, the damped spring, tolerant comparison and rounding to int. Most tests run a table of
 * inputs through one function and print the failing case. The tables favour the edges, such as
 * empty or reversed ranges, negative input, NaN and values beyond int. The spring keeps its
 * velocity in a variable of the caller, so its tests call it step by step with the same variable.
 */
#include "platform/math/scalar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform::math {
namespace {

TEST(Clamp, LimitsToRangeAndLowWinsWhenRangeIsInverted) {
  struct Case {
    float v, lo, hi, expected;
  };
  // Reversed bounds give the low argument, so 5 in 10..0 is 10. NaN also ends up at the low bound,
  // which keeps it out of later arithmetic.
  for (const Case& c : std::vector<Case>{{5, 0, 10, 5},
                                         {-1, 0, 10, 0},
                                         {11, 0, 10, 10},
                                         {3, 4, 4, 4},
                                         {5, 10, 0, 10},
                                         {std::numeric_limits<float>::quiet_NaN(), 0, 1, 0}}) {
    EXPECT_EQ(Clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
  }
  EXPECT_EQ(Clamp(-7, -5, 5), -5);
  EXPECT_EQ(Clamp(7, -5, 5), 5);
  EXPECT_EQ(Clamp(3, 5, -5), 5);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);
}

TEST(Lerp, ClampsTAndHitsBothEndsExactly) {
  // Values whose difference does not round-trip: a + (b - a) would miss b.
  const float a = 0.1f, b = 1e8f;
  // The ends are compared exactly, so code that lerps to t = 1 can rely on arriving at b.
  EXPECT_EQ(Lerp(a, b, 0.0f), a);
  EXPECT_EQ(Lerp(a, b, 1.0f), b);
  EXPECT_EQ(Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Lerp(a, b, -1.0f), a);
  EXPECT_FLOAT_EQ(Lerp(10.0f, 20.0f, 0.25f), 12.5f);
}

TEST(Lerp, UnclampedExtrapolatesBeyondTheEnds) {
  // 10 + 1.5 * 10 = 25, and t = -1 goes one whole span below the start.
  EXPECT_FLOAT_EQ(LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
}

TEST(InverseLerp, GivesClampedFractionAndZeroForAnEmptyRange) {
  struct Case {
    float a, b, v, expected;
  };
  for (const Case& c : std::vector<Case>{{10, 20, 15, 0.5f},
                                         {10, 20, 5, 0},
                                         {10, 20, 25, 1},
                                         {20, 10, 12, 0.8f},
                                         {3, 3, 3, 0},
                                         {3, 3, 100, 0}}) {
    // A reversed range works as well: (12 - 20) / (10 - 20) = 0.8. When a equals b the division
    // has no meaning and the answer is 0, even for v = 100.
    EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.v), c.expected) << c.a << ".." << c.b << " at " << c.v;
  }
}

TEST(Repeat, WrapsIntoHalfOpenRangeAlsoForNegativeT) {
  struct Case {
    float t, length, expected;
  };
  // Negative t counts up from the multiple below it: -7.5 + 3 * 3 = 1.5, and -725 + 3 * 360 = 355.
  // A plain fmod would keep the minus sign.
  for (const Case& c : std::vector<Case>{{0, 3, 0},
                                         {1, 3, 1},
                                         {3, 3, 0},
                                         {7.5f, 3, 1.5f},
                                         {-1, 3, 2},
                                         {-3, 3, 0},
                                         {-7.5f, 3, 1.5f},
                                         {725, 360, 5},
                                         {-725, 360, 355}}) {
    EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.expected)
        << "Repeat(" << c.t << ", " << c.length << ")";
  }
}

TEST(Repeat, NeverReturnsLengthItself) {
  // A hair below zero: the true answer rounds up to length, which must come back as 0.
  for (const float t : {-1e-9f, -1e-7f, -360.0f * (1 + 1e-7f), 1e9f, -1e9f}) {
    // Floats near 360 are about 3e-5 apart, so -1e-9 + 360 rounds to exactly 360 unless that is
    // caught.
    const float r = Repeat(t, 360.0f);
    EXPECT_GE(r, 0.0f) << t;
    EXPECT_LT(r, 360.0f) << t;
  }
}

TEST(Repeat, NonPositiveLengthGivesZero) {
  // A length of zero or less has no range to wrap into; 0 replaces the NaN that a division by zero
  // would bring.
  EXPECT_EQ(Repeat(5.0f, 0.0f), 0.0f);
  EXPECT_EQ(Repeat(5.0f, -2.0f), 0.0f);
  EXPECT_EQ(PingPong(5.0f, 0.0f), 0.0f);
}

TEST(PingPong, BouncesBetweenZeroAndLengthSymmetricallyAroundZero) {
  struct Case {
    float t, expected;
  };
  // With length 2 the pattern repeats every 4: it climbs to 2 and falls back, so 3 gives 1 and 5
  // gives 1 again.
  for (const Case& c : std::vector<Case>{
           {0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}, {-2, 2}, {-3, 1}, {-4, 0}}) {
    EXPECT_FLOAT_EQ(PingPong(c.t, 2.0f), c.expected) << "PingPong(" << c.t << ", 2)";
  }
}

TEST(DeltaAngle, TakesShortestTurnInMinus180To180) {
  struct Case {
    float current, target, expected;
  };
  // The result lies in (-180, 180]: an exact half turn is +180 from either side, also for a target
  // of -180. 190 becomes 190 - 360 = -170, and from 1000 to 0 it is -1000 + 3 * 360 = 80.
  for (const Case& c : std::vector<Case>{{0, 90, 90},
                                         {0, 190, -170},
                                         {350, 10, 20},
                                         {10, 350, -20},
                                         {0, 180, 180},
                                         {180, 0, 180},
                                         {0, -180, 180},
                                         {720, -720, 0},
                                         {-45, 45, 90},
                                         {1000, 0, 80}}) {
    EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f)
        << "DeltaAngle(" << c.current << ", " << c.target << ")";
  }
}

TEST(LerpAngle, BlendsAcrossZeroTheShortWay) {
  // The blend continues from 350 by half of +20 and may return 360, so it is wrapped before the
  // comparison.
  EXPECT_NEAR(Repeat(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f), 0.0f, 1e-4f);
  // The short way from 10 to 350 is -20, and a quarter of that leads to 5.
  EXPECT_FLOAT_EQ(LerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
  EXPECT_FLOAT_EQ(LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
}

TEST(MoveTowards, StepsByMaxDeltaAndNeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // The step is cut to the remaining distance, so 30 still lands on 10. A negative step moves away
  // from the target, from 0 to -2.
  for (const Case& c : std::vector<Case>{{0, 10, 3, 3},
                                         {0, 10, 10, 10},
                                         {0, 10, 30, 10},
                                         {10, 0, 3, 7},
                                         {5, 5, 1, 5},
                                         {0, 10, -2, -2}}) {
    EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << "MoveTowards(" << c.current << ", " << c.target << ", " << c.maxDelta << ")";
  }
}

TEST(MoveTowardsAngle, TurnsTheShortWayAndLandsOnTarget) {
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
  // Only 20 degrees remain, less than the step, so the target is returned as given: 10, not 370.
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

// Runs the scalar spring from `from` to `to` and records every position.
std::vector<float> RunSmoothDamp(float from, float to, float velocity, float smoothTime,
                                 float maxSpeed, float dt, int steps) {
  std::vector<float> positions;
  float x = from;
  for (int i = 0; i < steps; ++i) {
    // SmoothDamp updates velocity, and the next step needs that value. The parameter is a copy, so
    // the caller's number is untouched.
    x = SmoothDamp(x, to, velocity, smoothTime, maxSpeed, dt);
    positions.push_back(x);
  }
  return positions;
}

TEST(SmoothDamp, ConvergesWithoutOvershootForSmallAndLargeSteps) {
  struct Case {
    float from, to, velocity, smoothTime, dt;
  };
  for (const Case& c : std::vector<Case>{{0, 10, 0, 0.3f, 1 / 60.0f},
                                         {0, 10, 0, 0.3f, 0.5f},
                                         {0, 10, 0, 0.01f, 1 / 30.0f},
                                         {10, -5, 0, 1.0f, 1 / 60.0f},
                                         {0, 10, 500, 0.3f, 1 / 60.0f},
                                         {0, 10, -50, 0.3f, 1 / 60.0f}}) {
    // Runs for about 20 smooth times plus 20 steps, so even the coarse case with dt = 0.5 gets 32
    // steps to settle.
    const std::vector<float> xs =
        RunSmoothDamp(c.from, c.to, c.velocity, c.smoothTime, kInfinity, c.dt,
                      static_cast<int>(20 * c.smoothTime / c.dt) + 20);
    // The sign lets one check cover both ways: multiplied by it, a position beyond the target is
    // positive whether the spring rises or falls. The start velocity of 500 towards the target is
    // the hardest test of this.
    const float direction = c.to > c.from ? 1.0f : -1.0f;
    for (const float x : xs) ASSERT_LE((x - c.to) * direction, 0.0f) << "overshot to " << x;
    EXPECT_NEAR(xs.back(), c.to, 1e-3f);
  }
}

TEST(SmoothDamp, ReachesAboutNinetyPercentInTwiceSmoothTime) {
  // A critically damped spring with omega = 2 / smoothTime covers 1 - 5 e^-4 (~91%) of the gap
  // after 2 * smoothTime from rest.
  const std::vector<float> xs = RunSmoothDamp(0.0f, 1.0f, 0.0f, 0.5f, kInfinity, 1 / 100.0f, 100);
  // 100 steps of 0.01 make 1 second, twice the smooth time. 5 * e^-4 is about 0.092, so the spring
  // should stand near 0.908.
  EXPECT_NEAR(xs.back(), 1.0f - 5.0f * std::exp(-4.0f), 0.01f);
}

TEST(SmoothDamp, SpeedStaysBelowMaxSpeed) {
  const float maxSpeed = 2.0f, dt = 1 / 60.0f;
  float velocity = 0.0f, x = 0.0f;
  float fastest = 0.0f;
  // 30 seconds at no more than 2 units per second cover at most 60, so the target at 100 stays out
  // of reach and the spring has no cause to slow down.
  for (int i = 0; i < 60 * 30; ++i) {
    const float next = SmoothDamp(x, 100.0f, velocity, 0.5f, maxSpeed, dt);
    // Measures the speed from the positions, not from the velocity variable, since the movement is
    // what has to obey the limit.
    fastest = std::max(fastest, (next - x) / dt);
    x = next;
  }
  EXPECT_LE(fastest, maxSpeed * 1.001f);
  EXPECT_GE(fastest, maxSpeed * 0.95f) << "the limit, not the spring, should set the pace";
  // 28 * 2 = 56 units, which allows up to two seconds' worth of travel for the run-up.
  EXPECT_GT(x, 28.0f * maxSpeed) << "should cruise at about max speed after a short run-up";
}

TEST(SmoothDamp, ZeroDeltaTimeChangesNothing) {
  float velocity = 3.0f;
  // With no time passed, a velocity worked out as distance over dt would be 0 / 0, so both
  // position and velocity must come through untouched.
  EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.3f, kInfinity, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(SmoothDampAngle, FollowsTheShortWayAcrossZero) {
  float velocity = 0.0f, angle = 350.0f;
  for (int i = 0; i < 600; ++i) {
    const float next = SmoothDampAngle(angle, 10.0f, velocity, 0.2f, kInfinity, 1 / 60.0f);
    // The angle may only rise, from 350 towards 370, which is the same direction as 10. The long
    // way would make it fall.
    ASSERT_GE(next, angle) << "turned the long way";
    angle = next;
  }
  // The angle is not wrapped while it runs, so Repeat brings 370 back to 10.
  EXPECT_NEAR(Repeat(angle, 360.0f), 10.0f, 1e-3f);
}

TEST(Approximately, ToleratesRoundingButNotRealDifferences) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The tolerance grows with the values: 0.5 apart passes at a million, while 0.001 apart fails at
  // 1. Near zero a small fixed allowance remains, which takes 1e-7 but not 1e-4.
  for (const Case& c : std::vector<Case>{{1.0f, 1.0f, true},
                                         {0.1f + 0.2f, 0.3f, true},
                                         {1e6f, 1e6f + 0.5f, true},
                                         {0.0f, 1e-7f, true},
                                         {1.0f, 1.001f, false},
                                         {0.0f, 1e-4f, false},
                                         {1e6f, 1e6f + 10.0f, false}}) {
    EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(Sign, IsOneForZeroAndPositive) {
  EXPECT_EQ(Sign(0.0f), 1.0f);
  // Negative zero equals zero in a comparison, so it counts as positive; reading the sign bit
  // would give -1.
  EXPECT_EQ(Sign(-0.0f), 1.0f);
  EXPECT_EQ(Sign(3.0f), 1.0f);
  EXPECT_EQ(Sign(-1e-30f), -1.0f);
}

TEST(RoundToInt, RoundsHalvesToEvenAndSaturates) {
  struct Case {
    float x;
    int round, floor, ceil;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. Converting NaN or a float
  // outside the int range is undefined in C++, so 1e20 must be held at the limit and NaN turned
  // into 0 before the cast.
  for (const Case& c : std::vector<Case>{{0.0f, 0, 0, 0},
                                         {0.5f, 0, 0, 1},
                                         {1.5f, 2, 1, 2},
                                         {2.5f, 2, 2, 3},
                                         {2.6f, 3, 2, 3},
                                         {-0.5f, 0, -1, 0},
                                         {-1.5f, -2, -2, -1},
                                         {-2.5f, -2, -3, -2},
                                         {-2.4f, -2, -3, -2},
                                         {1e20f, kMax, kMax, kMax},
                                         {-1e20f, kMin, kMin, kMin},
                                         {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}}) {
    EXPECT_EQ(RoundToInt(c.x), c.round) << c.x;
    EXPECT_EQ(FloorToInt(c.x), c.floor) << c.x;
    EXPECT_EQ(CeilToInt(c.x), c.ceil) << c.x;
  }
}

}  // namespace
}  // namespace platform::math
