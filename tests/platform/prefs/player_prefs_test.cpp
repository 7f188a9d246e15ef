/*
 * Checks which store answers the static PlayerPrefs calls, before and after an install. The store
 * in use is shared by the whole process, so it carries over from one call to the next until
 * another is installed.
 */
#include "platform/prefs/player_prefs.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/prefs/scratch_dir.hpp"

namespace {

using platform::PlayerPrefs;

TEST(PlayerPrefs, BeforeAnyInstallAMemoryStoreServes) {
  // A fresh process, in which nothing has been installed yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style runs the test binary anew for the child, so no store installed by an
  // earlier test is there.
  EXPECT_EXIT(
      {
        PlayerPrefs::SetInt("CarID", 4);
        const bool served = PlayerPrefs::GetInt("CarID") == 4 && !PlayerPrefs::Current().IsPersistent();
        std::_Exit(served ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(PlayerPrefs, InstallReplacesTheStoreInUse) {
  ScratchDir dir;
  const auto file = dir.path() / "profile.db";
  platform::OpenProfileStore(file)->SetString("Origin", "Empat");

  PlayerPrefs::InstallMemoryStore().SetInt("CarID", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("CarID"), 4);

  PlayerPrefs::Install(platform::OpenProfileStore(file));
  EXPECT_TRUE(PlayerPrefs::Current().IsPersistent());
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Empat");
  EXPECT_FALSE(PlayerPrefs::HasKey("CarID"));

  // Installing null gives an empty memory store, with nothing left of the profile.
  PlayerPrefs::Install(nullptr);
  EXPECT_FALSE(PlayerPrefs::Current().IsPersistent());
  EXPECT_EQ(PlayerPrefs::Current().Size(), 0u);
}

TEST(PlayerPrefs, InstallMemoryStoreStartsEmpty) {
  PlayerPrefs::SetInt("Currency", 5000);
  PlayerPrefs::InstallMemoryStore();
  EXPECT_FALSE(PlayerPrefs::HasKey("Currency"));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 0);
}

}  // namespace
