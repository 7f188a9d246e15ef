/*
 * Checks the random generator on two levels: the raw integer sequence must match known output and
 * repeat for a seed, and the values shaped from it must keep their bounds and spread evenly. The
 * spread is judged by averages over many draws with fixed seeds, so the results do not vary from
 * run to run.
 */
#include "platform/math/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "math_expect.hpp"

namespace platform {
namespace {

// Any change to seeding or to the step function shows up here first, and would also change every
// sequence drawn from a stored seed.
TEST(Random, MatchesThePublishedPcg32Sequence) {
  // Reference output of PCG32 for seed 42 on stream 54: the same on every platform.
  Random random(42, 54);
  for (const std::uint32_t expected :
       {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(random.NextUInt32(), expected);
  }
}

TEST(Random, SameSeedGivesSameSequenceAndReseedingRestartsIt) {
  Random a(1234), b(1234), other(1235);
  std::vector<float> first;
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float value = a.Value();
    first.push_back(value);
    ASSERT_EQ(value, b.Value()) << "draw " << i;
    // Once a difference is found the short circuit stops drawing from other, which has no further
    // use.
    differs = differs || value != other.Value();
  }
  EXPECT_TRUE(differs) << "neighbouring seeds must not give the same sequence";

  a.Seed(1234);
  // The 1000 earlier draws must leave no trace after Seed.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Value(), first[static_cast<std::size_t>(i)]);

  Random stream(1234, 99);
  EXPECT_NE(stream.NextUInt32(), Random(1234).NextUInt32()) << "streams are separate sequences";
}

TEST(Random, ValueStaysInZeroToOneAndAveragesAHalf) {
  Random random(5);
  double sum = 0.0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // Summed in double, because a float total of this size would round off part of each draw.
    sum += v;
  }
  // The mean of 100000 even draws scatters by about 0.0009, so 0.005 leaves ample room.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
}

TEST(Random, FloatRangeStaysInsideBothBoundsInEitherOrder) {
  struct Case {
    float min, max;
  };
  // The span from -kBig to kBig overflows float, so min + t * (max - min) would give infinity
  // here.
  constexpr float kBig = std::numeric_limits<float>::max();
  Random random(9);
  for (const Case& c : std::vector<Case>{{0.1f, 0.3f},
                                         {-5.0f, -4.9f},
                                         {-1.0f, 1.0f},
                                         {5.0f, 2.0f},
                                         {-kBig, kBig},
                                         {1e-30f, 2e-30f},
                                         {7.0f, 7.0f}}) {
    // Range accepts its bounds in either order, as in {5, 2}, so the test sorts them before
    // checking.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 5000; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_GE(v, lo) << c.min << ".." << c.max;
      ASSERT_LE(v, hi) << c.min << ".." << c.max;
    }
  }
}

TEST(Random, IntRangeExcludesMaxAndReturnsMinForEmptyRanges) {
  Random random(21);
  std::array<int, 6> counts{};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) {
    const int v = random.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    // Shifts -3..2 to the array indices 0..5.
    ++counts[static_cast<std::size_t>(v + 3)];
  }
  // Each of the six values is due 10000 times, give or take 1000.
  for (const int count : counts) EXPECT_NEAR(count, kDraws / 6, kDraws / 60);

  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 3), 5);
  EXPECT_EQ(random.Range(7, 8), 7);

  // This range holds 2^32 - 1 values, more than an int can count, so the width must not be worked
  // out in int.
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = random.Range(kMin, kMax);
    ASSERT_LT(v, kMax);
    sawNegative = sawNegative || v < 0;
    sawPositive = sawPositive || v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(Random, BallAndDiscPointsAreInsideAndUniform) {
  Random random(31);
  constexpr int kDraws = 20000;
  Vec3 sum3(0.0f);
  double r2Ball = 0.0, r2Disc = 0.0;
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 p = random.InsideUnitSphere();
    const Vec2 d = random.InsideUnitCircle();
    ASSERT_LE(math::SqrMagnitude(p), 1.0f);
    ASSERT_LE(math::SqrMagnitude(d), 1.0f);
    sum3 += p;
    // The squared radius exposes bunching at the centre: a radius drawn evenly would average 1/3
    // instead of 3/5 or 1/2.
    r2Ball += math::SqrMagnitude(p);
    r2Disc += math::SqrMagnitude(d);
  }
  EXPECT_TRUE(math::test::VecNear(sum3 / static_cast<float>(kDraws), math::kZero3, 0.02f));
  // Mean squared radius of a uniform ball is 3/5, of a uniform disc 1/2.
  EXPECT_NEAR(r2Ball / kDraws, 0.6, 0.01);
  EXPECT_NEAR(r2Disc / kDraws, 0.5, 0.01);
}

TEST(Random, DirectionsAndRotationsAreUnitAndSpreadEvenly) {
  Random random(41);
  constexpr int kDraws = 20000;
  Vec3 sumDirections(0.0f), sumForwards(0.0f);
  double z2 = 0.0;
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 d = random.OnUnitSphere();
    ASSERT_NEAR(math::Magnitude(d), 1.0f, 1e-6f);
    sumDirections += d;
    // x, y and z squares add up to 1 on the unit sphere, so an even spread gives each a mean of
    // 1/3.
    z2 += d.z * d.z;
    const Quat q = random.Rotation();
    ASSERT_TRUE(math::test::IsUnit(q, 1e-6f));
    // Turning one fixed vector by even rotations must scatter it over the sphere, so the mean
    // tends to zero.
    sumForwards += q * math::kForward;
  }
  EXPECT_TRUE(math::test::VecNear(sumDirections / static_cast<float>(kDraws), math::kZero3, 0.02f));
  EXPECT_TRUE(math::test::VecNear(sumForwards / static_cast<float>(kDraws), math::kZero3, 0.02f));
  EXPECT_NEAR(z2 / kDraws, 1.0 / 3.0, 0.01);
}

TEST(DefaultRandom, IsOneSharedGeneratorThatCanBeReseeded) {
  EXPECT_EQ(&math::DefaultRandom(), &math::DefaultRandom());
  math::DefaultRandom().Seed(77);
  Random fresh(77);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(math::DefaultRandom().Range(0, 1000), fresh.Range(0, 1000));
  // The generator is shared by the whole process, so the default seed is put back for whatever
  // runs next.
  math::DefaultRandom().Seed(Random::kDefaultSeed);
}

}  // namespace
}  // namespace platform
