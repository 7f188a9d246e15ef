#include <gtest/gtest.h>

#include "content/game_scenes.hpp"
#include "drive/keuangan.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::PlayerPrefs;

class Menu : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    PlayerPrefs::InstallMemoryStore();
    game::Keuangan::currency = 0;
    content::RegisterGameContent(engine);
    engine.scenes().LoadAsync("Menu");
    Step(2);
  }
  void TearDown() override { PlayerPrefs::InstallMemoryStore(); }

  bool Loaded(const char* name) { return engine.scenes().GetSceneByName(name) != nullptr; }
};

TEST_F(Menu, AFreshProfileShowsTheStartingBalance) {
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000);
  platform::GameObject* money = engine.Find("Uang");
  ASSERT_TRUE(money);
  EXPECT_EQ(money->GetComponent<platform::ui::Text>()->text, "5,000");
}

TEST_F(Menu, DriveStartsTheFirstRouteWhenNoneIsStored) {
  ASSERT_TRUE(platform::ui::Press(engine, "Play"));
  Step(3);
  EXPECT_TRUE(Loaded("Play"));
  EXPECT_FALSE(Loaded("Menu"));
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Satu");
  EXPECT_EQ(PlayerPrefs::GetInt("OriginID"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("Destination"), "Dua");
  EXPECT_EQ(PlayerPrefs::GetInt("DestinationID"), 2);
  EXPECT_FALSE(PlayerPrefs::GetString("Kota2").empty());
}

TEST_F(Menu, DriveKeepsAStoredRoute) {
  PlayerPrefs::SetString("Origin", "Tiga");
  PlayerPrefs::SetString("Destination", "Lima");
  ASSERT_TRUE(platform::ui::Press(engine, "Play"));
  Step(3);
  EXPECT_EQ(PlayerPrefs::GetString("Origin"), "Tiga");
  EXPECT_EQ(PlayerPrefs::GetString("Destination"), "Lima");
}

}  // namespace
