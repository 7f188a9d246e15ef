/*
 * Checks that Set replaces the function behind WallClock::Now and that an empty one restores the
 * device clock, whose secondOfDay runs from 0 to 86399.
 */
#include <gtest/gtest.h>

#include "platform/services/wall_clock.hpp"

TEST(WallClock, TestsReplaceTheDeviceClockAndRestoreIt) {
  platform::WallClock::Set([] { return platform::WallTime{1000, 42}; });
  EXPECT_EQ(platform::WallClock::Now().epochSeconds, 1000);
  EXPECT_EQ(platform::WallClock::Now().secondOfDay, 42);
  platform::WallClock::Set({});
  const platform::WallTime now = platform::WallClock::Now();
  EXPECT_GT(now.epochSeconds, 1000);
  EXPECT_GE(now.secondOfDay, 0);
  EXPECT_LT(now.secondOfDay, 86400);
}
