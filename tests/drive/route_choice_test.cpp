/*
 * Stores a route and reads it back from the preferences, then feeds broken city lists to the
 * loader and expects no names and one warning from each. The fixture installs a memory store
 * before and after each test, so nothing is kept from one test to the next. Lists that need a file
 * go through Write, and the test that uses it removes the file again.
 */
#include "drive/route_choice.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drive/city_names.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace {

using platform::PlayerPrefs;
namespace fs = std::filesystem;

class RouteChoiceTest : public testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::InstallMemoryStore(); }
  void TearDown() override { PlayerPrefs::InstallMemoryStore(); }

  // The seed and the test's name go into the file name so that other tests don't share it. The
  // stream is a temporary, closed at the end of its statement, so the text is on disk before the
  // path is returned.
  fs::path Write(const std::string& text) {
    const fs::path path = fs::temp_directory_path() / ("cities-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(RouteChoiceTest, StoresWordsNumbersAndCityNamesAsTheRouteMapDoes) {
  const auto names = game::CityNames::Load(fs::path(std::getenv("BUS_ASSETS") ? std::getenv("BUS_ASSETS") : "assets") / "cities.json");
  ASSERT_TRUE(names);
  ASSERT_EQ(names->size(), 8u);
  // The stored numbers count from 1 while the list counts from 0: "Dua" is stored as 2, and Kota2
  // holds names[1].
  game::RouteChoice::Store("Dua", "Lima", *names);
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Dua");
  EXPECT_EQ(PlayerPrefs::GetInt("OriginID"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("Destination"), "Lima");
  EXPECT_EQ(PlayerPrefs::GetInt("DestinationID"), 5);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(PlayerPrefs::GetString("Kota" + std::to_string(n)), (*names)[n - 1]);
}

TEST_F(RouteChoiceTest, MalformedCityListsAreRefusedWithOneLine) {
  for (const char* text : {"", "{}", "{\"cities\": [\"A\"]}", "{\"cities\": [1,2,3,4,5,6,7,8]}", "[\"A\"]", "{\"cities\": 3}"}) {
    platform::LogCapture log;
    const fs::path path = Write(text);
    EXPECT_FALSE(game::CityNames::Load(path)) << text;
    fs::remove(path);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << text;
  }
  platform::LogCapture log;
  EXPECT_FALSE(game::CityNames::Load("/nonexistent/cities.json"));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

}  // namespace
