/*
 * Loads the drive scene with one stored setting at a time and checks what the scene made of it:
 * which control layouts are active, the engine's quality level, or which traffic set-up is
 * switched on. The setting has to be stored before LoadPlay, because the result is read as soon as
 * that returns. In all three suites an empty value means that the key is left unset, so that row
 * covers the default.
 */
#include <gtest/gtest.h>

#include "drive_fixture.hpp"

namespace {

using drive_testing::DriveScene;
using platform::PlayerPrefs;

class ControlMode : public DriveScene, public testing::WithParamInterface<std::tuple<const char*, bool, bool>> {};

TEST_P(ControlMode, ShowsTheLayoutsOfTheStoredMode) {
  const auto [value, setir, tombol] = GetParam();
  // With no stored mode the result is the same as for "Setir": the first layout on, the second
  // off.
  if (*value) PlayerPrefs::SetString("Setir", value);
  LoadPlay();
  EXPECT_EQ(gm()->KontrolSetir->activeSelf(), setir) << value;
  EXPECT_EQ(gm()->KontrolTombol->activeSelf(), tombol) << value;
}

// Both layouts are active as authored, so an unknown value leaves both shown.
INSTANTIATE_TEST_SUITE_P(Setir, ControlMode,
                         testing::Values(std::tuple{"", true, false}, std::tuple{"Setir", true, false},
                                         std::tuple{"Tombol", false, true}, std::tuple{"Tilt", false, false},
                                         std::tuple{"tilt", true, true}, std::tuple{"Joystick", true, true}));

class GraphicsLevel : public DriveScene, public testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(GraphicsLevel, SetsTheQualityLevelOfTheStoredName) {
  const auto [value, level] = GetParam();
  // Level 4 is set beforehand to show when a name is ignored: "Ultra" and "good" leave it at 4,
  // while a missing name gives 2.
  engine.SetQualityLevel(4);
  if (*value) PlayerPrefs::SetString("Graphic", value);
  LoadPlay();
  EXPECT_EQ(engine.qualityLevel(), level) << value;
}

// The names are compared with their case, so "Good" gives 3 but "good" matches nothing.
INSTANTIATE_TEST_SUITE_P(Graphic, GraphicsLevel,
                         testing::Values(std::pair{"Fastest", 0}, std::pair{"Fast", 1}, std::pair{"Simple", 2},
                                         std::pair{"Good", 3}, std::pair{"Beautiful", 4}, std::pair{"Fantastic", 5},
                                         std::pair{"", 2}, std::pair{"Ultra", 4}, std::pair{"good", 4}));

class TrafficDensity : public DriveScene, public testing::WithParamInterface<std::tuple<const char*, bool, bool, bool>> {};

TEST_P(TrafficDensity, ActivatesExactlyTheSetUpOfTheStoredDensity) {
  const auto [value, low, medium, high] = GetParam();
  if (*value) PlayerPrefs::SetString("Traffic", value);
  LoadPlay();
  EXPECT_EQ(gm()->TrafficLow->activeSelf(), low) << value;
  EXPECT_EQ(gm()->TrafficMedium->activeSelf(), medium) << value;
  EXPECT_EQ(gm()->TrafficHight->activeSelf(), high) << value;
}

// The stored word is "High" although the field is spelled TrafficHight. "Hight" and "low" match no
// density, and then all three set-ups are off; only a missing value falls back to medium.
INSTANTIATE_TEST_SUITE_P(Traffic, TrafficDensity,
                         testing::Values(std::tuple{"Low", true, false, false}, std::tuple{"Medium", false, true, false},
                                         std::tuple{"", false, true, false}, std::tuple{"High", false, false, true},
                                         std::tuple{"Hight", false, false, false}, std::tuple{"low", false, false, false}));

}  // namespace
