#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/railway_bell.hpp"

namespace {

// The bell loops: a strike at the start of the clip, rung out before the clip comes round, so
// the loop's seam makes no click and the strikes come evenly twice a second.
TEST(RailwayBell, StrikesAtTheStartAndHasRungOutBeforeTheLoopComesRound) {
  constexpr int kRate = 22050;
  const std::vector<float> samples = content::RailwayBellSamples(kRate);
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(kRate / 2));
  const auto loudest = [&](std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
  };
  EXPECT_NEAR(loudest(0, samples.size()), 0.8f, 1e-3f);
  EXPECT_GT(loudest(0, kRate / 100), 0.5f) << "the strike in the first 10 ms";
  EXPECT_LT(loudest(samples.size() - kRate / 200, samples.size()), 0.02f) << "quiet in the last 5 ms";
  EXPECT_LT(std::abs(samples.back() - samples.front()), 0.02f) << "no step at the seam";
}

}  // namespace
