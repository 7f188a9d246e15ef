/*
 * Tests how the ad settings are loaded: most cases write JSON to a temporary file and pass its
 * path to Config::Load, then compare the fields and the number of warnings logged. The last test
 * instead checks the settings that Config::Current gives.
 */
#include "ads/config.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/log.hpp"

namespace {

// Each call overwrites the same file, so a case must load its text before the next one is written.
// The temporary stream closes at the end of its statement, which puts the text on disk before the
// path is returned.
std::filesystem::path Write(const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / "bussim-ads-config-test.json";
  std::ofstream(path) << text;
  return path;
}

TEST(AdsConfig, TheUnitsAndTheHouseNetworkComeFromTheSettings) {
  const game::Config config = game::Config::Load(Write(R"({
    "units": {"Interstitial": "i", "Rewarded": "r", "RewardedInterstitial": "ri", "AppOpen": "a"},
    "keyword": "bus",
    "houseNetwork": {"offline": true, "loadSeconds": 0.5, "rewardedSecondsMin": 12, "rewardedSecondsMax": 14}
  })"));
  EXPECT_EQ(config.Interstitial, "i");
  EXPECT_EQ(config.Rewarded, "r");
  EXPECT_EQ(config.RewardedInterstitial, "ri");
  EXPECT_EQ(config.AppOpen, "a");
  EXPECT_EQ(config.keyword, "bus");
  EXPECT_TRUE(config.houseNetwork.offline);
  // 0.5 is exact in binary, so plain equality holds without a tolerance.
  EXPECT_EQ(config.houseNetwork.loadSeconds, 0.5f);
  EXPECT_EQ(config.houseNetwork.rewardedSecondsMin, 12);
  EXPECT_EQ(config.houseNetwork.rewardedSecondsMax, 14);
}

TEST(AdsConfig, BadSettingsKeepTheDefaultsWithAWarning) {
  struct Case {
    const char* json;
    std::size_t warnings;
  };
  // Valid but nested past the limit: refused before parsing (a line for the limit, one for the defaults).
  const std::string deep = R"({"units": {"Rewarded": "r"}, "extra": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
  // `deep` is declared outside the loop because its case keeps only a pointer into it. The last
  // case expects no warning: a number where a unit name belongs is passed over silently and leaves
  // the name empty.
  for (const Case& c : {Case{"not json", 1}, Case{deep.c_str(), 2}, Case{R"({"houseNetwork": {"loadSeconds": -1}})", 1},
                        Case{R"({"houseNetwork": {"rewardedSecondsMin": 20, "rewardedSecondsMax": 10}})", 1},
                        Case{R"({"units": {"Rewarded": 5}})", 0}}) {
    // A new capture for each case keeps one case's warnings out of the next one's count.
    platform::LogCapture log;
    const game::Config config = game::Config::Load(Write(c.json));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), c.warnings) << c.json;
    EXPECT_EQ(config.Rewarded, "") << c.json;
    EXPECT_EQ(config.houseNetwork.loadSeconds, 1.5f) << c.json;
    // Only the order of the bounds is checked, so the reversed pair 20 and 10 must not survive
    // loading as given.
    EXPECT_LE(config.houseNetwork.rewardedSecondsMin, config.houseNetwork.rewardedSecondsMax) << c.json;
  }
}

TEST(AdsConfig, TheGamesSettingsNameEveryUnit) {
  const game::Config& config = game::Config::Current();
  for (const std::string* unit : {&config.Interstitial, &config.Rewarded, &config.RewardedInterstitial, &config.AppOpen}) {
    EXPECT_FALSE(unit->empty());
  }
}

}  // namespace
