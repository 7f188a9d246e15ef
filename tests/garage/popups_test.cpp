// The menu's popups are modals: a warning over the shop is the only one shown and answering,
// warnings close by themselves, the shop says how much money is missing and a link that
// cannot open says so.
#include <SDL.h>

#include "menu_fixture.hpp"
#include "platform/input/focus_navigator.hpp"
#include "platform/services/url_opener.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace {

using garage_testing::MenuScene;
using platform::PlayerPrefs;

class MenuPopups : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    PlayerPrefs::SetInt("Currency", 5000);
    PlayerPrefs::SetInt("FirstRun", 3);
    PlayerPrefs::SetInt("Car0", 3);
    OpenMenu();
  }
  void TearDown() override {
    platform::UrlOpener::SetOpener({});
    MenuScene::TearDown();
  }
  bool Reachable(const char* name) { return platform::ui::IsReachable(engine, name); }
  std::string Focused() {
    auto* keys = engine.FindObjectOfType<platform::ui::FocusNavigator>();
    return keys && keys->focused() ? keys->focused()->gameObject().name() : "";
  }
  /// The pickup (12,000) is too dear: Buy opens the shop.
  void RefusedPurchase() {
    for (int i = 0; i < 20 && menu().ID != 3; ++i) ASSERT_TRUE(Press("NextCar"));
    ASSERT_EQ(menu().ID, 3);
    ASSERT_TRUE(Press("Buy"));
    Frame();
    ASSERT_TRUE(Reachable("ShopFreeMoney"));
  }
};

TEST_F(MenuPopups, NoConnectionOverTheShopIsTheOnlyOneShownAndTheKeysAnswerItAlone) {
  for (const SDL_Keycode key : {SDLK_RETURN, SDLK_ESCAPE}) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    RefusedPurchase();
    // No ad is loaded: watching for money opens the warning over the shop.
    ASSERT_TRUE(Press("ShopFreeMoney"));
    Frame();
    EXPECT_TRUE(Reachable("TutupWarningConnection"));
    EXPECT_FALSE(Reachable("ShopFreeMoney"));
    EXPECT_FALSE(Reachable("TutupShop"));
    EXPECT_EQ(Focused(), "TutupWarningConnection");
    Tap(key);
    EXPECT_FALSE(Shown("WarningConnection"));
    // The shop is back, untouched by the key that closed the warning.
    EXPECT_TRUE(Reachable("ShopFreeMoney"));
    EXPECT_FALSE(menu().RewardedMoney);
    ASSERT_TRUE(Press("TutupShop"));
    EXPECT_FALSE(Shown("Shop"));
  }
}

TEST_F(MenuPopups, AWarningClosesByItselfAfterThreeSeconds) {
  ASSERT_TRUE(Press("FreeMoney"));
  for (int i = 0; i < 170; ++i) Frame();
  EXPECT_TRUE(Shown("WarningConnection"));
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(Shown("WarningConnection"));
  EXPECT_FALSE(engine.paused()) << "the menu never pauses";
}

TEST_F(MenuPopups, TheShopSaysHowMuchMoneyIsMissing) {
  RefusedPurchase();
  // 12,000 for the vehicle, 5,000 in hand.
  platform::GameObject* heading = engine.Find("CanvasPopup/Shop/Panel/Judul");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->GetComponentInChildren<platform::ui::Text>()->text, "Not enough money: 7,000 more needed");
}

TEST_F(MenuPopups, ALinkTheBrowserCannotOpenSaysSo) {
  for (const char* link : {"TombolInstagram", "TombolYoutube", "TombolWebsite", "TombolMore", "TombolRate"}) {
    SCOPED_TRACE(link);
    platform::UrlOpener::SetOpener([](const std::string&) { return false; });
    ASSERT_TRUE(Press(link));
    EXPECT_TRUE(Reachable("TutupWarningBrowser"));
    ASSERT_TRUE(Press("TutupWarningBrowser"));
    platform::UrlOpener::SetOpener([](const std::string&) { return true; });
    ASSERT_TRUE(Press(link));
    EXPECT_FALSE(Shown("WarningBrowser"));
  }
}

}  // namespace
