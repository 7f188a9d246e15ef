/*
 * Holds the index to the answers of a plain linear scan over the same points, on random sets from
 * a fixed seed, so a failure repeats. Index and scan must return the same position in the list
 * even when several points are equally near.
 */
#include <gtest/gtest.h>

#include <random>

#include "navigation/closest_node_index.hpp"

namespace {

int ScanClosest(const std::vector<platform::Vec3>& points, const platform::Vec3& p) {
  int best = -1;
  float bestDistance = 0.0f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float d = platform::math::Distance(p, points[i]);
    // Strict less-than keeps the first of equally near points: distances 5, 3, 3 give index 1.
    if (best == -1 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

TEST(ClosestNodeIndex, AgreesWithTheScanIncludingTiesAndRepeatedPoints) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<platform::Vec3> points;
    const int n = 1 + static_cast<int>(rng() % 400);
    for (int i = 0; i < n; ++i) {
      // Coarse coordinates: many repeated points and many queries at equal distances.
      points.push_back({static_cast<float>(rng() % 20) * 5.0f, static_cast<float>(rng() % 2), static_cast<float>(rng() % 20) * 5.0f});
    }
    game::ClosestNodeIndex index;
    index.Build(points);
    for (int q = 0; q < 200; ++q) {
      // Queries run from -5 to 105 and points from 0 to 95, so some queries fall outside.
      const platform::Vec3 p{static_cast<float>(rng() % 45) * 2.5f - 5.0f, 0.5f * static_cast<float>(rng() % 3),
                             static_cast<float>(rng() % 45) * 2.5f - 5.0f};
      ASSERT_EQ(index.Closest(p), ScanClosest(points, p));
    }
  }
}

TEST(ClosestNodeIndex, EmptyListHasNoClosestPoint) {
  game::ClosestNodeIndex index;
  index.Build({});
  EXPECT_EQ(index.Closest({0, 0, 0}), -1);
}

}  // namespace
