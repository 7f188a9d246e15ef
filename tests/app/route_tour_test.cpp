// The order of a tour's routes and the resident-memory reading its lines carry.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "app/resident_memory.hpp"
#include "app/tour_routes.hpp"

namespace {

// Each origin has seven routes in a row, and the destination skips the origin itself. Index 15
// gives origin 3 (15 / 7 = 2) and remainder 1, so destination 2. Index 8 gives origin 2 and
// remainder 1, where 2 is skipped and 3 is taken. Index 56 begins round 2 with the first pair
// again.
TEST(TourRoutes, EachRoundDrivesEveryOrderedPairOnceFromSatuToDuaAndStartsAgain) {
  struct Case {
    long index;
    std::pair<int, int> route;
    long round;
  };
  for (const Case& c : {Case{0, {1, 2}, 1}, Case{1, {1, 3}, 1}, Case{6, {1, 8}, 1}, Case{7, {2, 1}, 1}, Case{8, {2, 3}, 1},
                        Case{15, {3, 2}, 1}, Case{55, {8, 7}, 1}, Case{56, {1, 2}, 2}, Case{111, {8, 7}, 2}, Case{112, {1, 2}, 3}}) {
    EXPECT_EQ(app::TourRoute(c.index), c.route) << c.index;
    EXPECT_EQ(app::TourRound(c.index), c.round) << c.index;
  }
  // The numbers 1 to 8 make 8 x 7 = 56 ordered pairs of unequal numbers, so a set of 56 leaves
  // none out.
  std::set<std::pair<int, int>> round;
  for (long i = 0; i < app::kTourRoutesPerRound; ++i) {
    const auto [origin, destination] = app::TourRoute(i);
    EXPECT_NE(origin, destination) << i;
    EXPECT_TRUE(origin >= 1 && origin <= 8 && destination >= 1 && destination <= 8) << i;
    round.insert(app::TourRoute(i));
  }
  EXPECT_EQ(round.size(), 56u);
}

TEST(ResidentMemory, IsReadFromTheVmRssLineOfTheProcessStatus) {
  struct Case {
    const char* status;
    std::optional<long long> kilobytes;
  };
  // The peak in VmHWM stands before VmRSS and must not be taken for it. A missing line, a missing
  // number or a unit other than kB gives no value, not zero.
  for (const Case& c : {Case{"Name:\tbussim\nVmHWM:\t  60000 kB\nVmRSS:\t  51234 kB\nRssAnon:\t 40000 kB\n", 51234},
                        Case{"VmRSS: 7 kB\n", 7},
                        Case{"Name:\tbussim\nVmHWM:\t  60000 kB\n", std::nullopt},
                        Case{"Name:\tVmRSS: 5 kB\n", std::nullopt},  // only at the start of a line
                        Case{"VmRSS:\t\n", std::nullopt},
                        Case{"VmRSS:\t 12 MB\n", std::nullopt}}) {
    EXPECT_EQ(app::ResidentKilobytesIn(c.status), c.kilobytes) << c.status;
  }
  const std::optional<double> now = app::ResidentMegabytes();
  ASSERT_TRUE(now.has_value()) << "a Linux process reads its own status";
  EXPECT_GT(*now, 0.5);
}

}  // namespace
