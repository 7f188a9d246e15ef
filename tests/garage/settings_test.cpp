/*
 * Drives the garage menu's option, screen, link and ad buttons, with 5,000 stored as the balance.
 * Option presses are checked through the strings they leave in PlayerPrefs, screen switches
 * through the objects' active flags, links through a replaced opener, and ads through a fake
 * service whose handles count their showings. Many tests read the click count just before an
 * action and compare it right after, so a handler that clicks twice or stays silent fails. An ad
 * test hands its service to the menu first and requests an ad second, because the handle it later
 * inspects is made by that request.
 */
#include <memory>
#include <vector>

#include "drive/ad_handle.hpp"
#include "drive/ad_service.hpp"
#include "menu_fixture.hpp"
#include "platform/services/url_opener.hpp"

namespace {

using garage_testing::MenuScene;
using game::MenuManager;
using platform::PlayerPrefs;

class Settings : public MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    // Stored before the menu opens, so whatever it reads while opening already sees 5,000; the
    // 6,000 expected after the rewarded ad counts from here.
    PlayerPrefs::SetInt("Currency", 5000);
    OpenMenu();
  }
};

TEST_F(Settings, EachButtonStoresItsValueAndClicks) {
  struct Case {
    // The garage button that opens the panel; its name also yields the name of the panel's back
    // button.
    const char* panel;
    const char* button;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"TombolControl", "KontrolSetir", "Setir", "Setir"},   {"TombolControl", "KontrolTombol", "Setir", "Tombol"},
      {"TombolControl", "KontrolTilt", "Setir", "Tilt"},     {"TombolGraphic", "GraphicFastest", "Graphic", "Fastest"},
      {"TombolGraphic", "GraphicFast", "Graphic", "Fast"},   {"TombolGraphic", "GraphicSimple", "Graphic", "Simple"},
      {"TombolGraphic", "GraphicGood", "Graphic", "Good"},   {"TombolGraphic", "GraphicBeautiful", "Graphic", "Beautiful"},
      {"TombolGraphic", "GraphicFantastic", "Graphic", "Fantastic"}, {"TombolTraffic", "TrafficLow", "Traffic", "Low"},
      {"TombolTraffic", "TrafficMedium", "Traffic", "Medium"}, {"TombolTraffic", "TrafficHigh", "Traffic", "High"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Press(c.panel)) << c.panel;
    // Taken after the panel is open, so the click of opening it is not counted as the option's.
    const int clicks = Clicks();
    ASSERT_TRUE(Press(c.button)) << c.button;
    EXPECT_EQ(PlayerPrefs::GetString(c.key), c.value) << c.button;
    EXPECT_EQ(Clicks(), clicks + 1) << c.button;
    EXPECT_TRUE(platform::ui::IsReachable(engine, c.button)) << c.button << ": the panel stays open";
    Step();
    // Skipping the six letters of "Tombol" turns "TombolControl" into "Control" and gives
    // "KembaliPanelControl". A panel button without that prefix would produce a wrong name here.
    ASSERT_TRUE(Press((std::string("KembaliPanel") + (c.panel + 6)).c_str())) << c.panel;
    EXPECT_TRUE(Shown("CanvasGarage"));
  }
}

TEST_F(Settings, ScreenSwitchesSetExactlyTheirScreens) {
  using Handler = void (MenuManager::*)();
  // -1: left as it was.
  struct Row {
    Handler handler;
    // One column per screen, in the order of `objects` and `refs`: 1 is active, 0 is inactive.
    int states[7];
  };
  const char* objects[7] = {"PanelControl", "PanelGraphic", "PanelTraffic", "CanvasGarage", "CanvasCustom", "CanvasMap", "CanvasLoading"};
  const Row rows[] = {
      {&MenuManager::TombolGarage, {0, 0, 0, 1, 0, 0, -1}},  {&MenuManager::TombolControl, {1, 0, 0, 0, 0, 0, -1}},
      {&MenuManager::TombolGraphic, {0, 1, 0, 0, 0, 0, -1}}, {&MenuManager::TombolTraffic, {0, 0, 1, 0, 0, 0, -1}},
      {&MenuManager::TombolCustom, {0, 0, 0, 0, 1, 0, -1}},  {&MenuManager::TombolMap, {0, 0, 0, 0, 0, 1, -1}},
      {&MenuManager::TombolLoading, {0, 0, 0, -1, -1, 0, 1}},
  };
  MenuManager& m = menu();
  platform::Ref<platform::GameObject> refs[7] = {m.PanelControl, m.PanelGraphic, m.PanelTraffic, m.CanvasGarage,
                                                 m.CanvasCustom, m.CanvasMap,    m.CanvasLoading};
  for (const Row& row : rows) {
    // Running each handler from all off and from all on shows that it sets states instead of
    // toggling them. It also gives -1 a meaning: TombolLoading must leave CanvasGarage off in the
    // first pass and on in the second.
    for (const bool before : {false, true}) {
      for (auto& ref : refs) ref->SetActive(before);
      const int clicks = Clicks();
      (m.*row.handler)();
      for (int i = 0; i < 7; ++i) {
        const bool expected = row.states[i] < 0 ? before : row.states[i] == 1;
        EXPECT_EQ(refs[i]->activeSelf(), expected) << objects[i];
      }
      EXPECT_EQ(Clicks(), clicks + 1);
    }
  }
}

TEST_F(Settings, TheLinksOpenTheConfiguredPages) {
  std::vector<std::string> opened;
  platform::UrlOpener::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const int clicks = Clicks();
  for (const char* button : {"TombolInstagram", "TombolYoutube", "TombolWebsite", "TombolMore", "TombolRate"}) ASSERT_TRUE(Press(button));
  // The opener holds a reference to the local `opened`, so it is taken out before that vector goes
  // away.
  platform::UrlOpener::SetOpener({});
  // Comparing whole vectors checks the order of the presses too, and that no button opened a
  // second page.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/bussim/photos", "https://example.org/bussim/videos",
                                              "https://example.org/bussim",
                                              "https://example.org/store/developer?id=bussim-studio",
                                              "https://example.org/store/apps/details?id=org.example.bussim"}));
  EXPECT_EQ(Clicks(), clicks + 5);
}

// An ad network whose rewarded ads are ready at once and remember being shown.
class ReadyAd : public game::AdHandle {
 public:
  bool IsLoaded() const override { return true; }
  // Only counts: no reward or close event follows by itself, so the tests call the menu's handlers
  // where an ad network would.
  void Show() override { ++shown; }
  int shown = 0;
};
class ReadyAds : public game::AdService {
 public:
  void Initialize() override {}
  std::shared_ptr<game::AdHandle> LoadInterstitial() override {
    interstitial = std::make_shared<ReadyAd>();
    return interstitial;
  }
  std::shared_ptr<game::AdHandle> LoadRewarded() override {
    last = std::make_shared<ReadyAd>();
    return last;
  }
  std::shared_ptr<game::AdHandle> LoadRewardedInterstitial() override { return nullptr; }
  // Replaced on every load, which lets a test tell a fresh ad from the one already shown.
  std::shared_ptr<ReadyAd> last;
  std::shared_ptr<ReadyAd> interstitial;
};

TEST_F(Settings, FreeMoneyWithoutAnAdShowsTheConnectionWarning) {
  const int clicks = Clicks();
  ASSERT_TRUE(Press("FreeMoney"));
  EXPECT_TRUE(Shown("WarningConnection"));
  EXPECT_FALSE(menu().RewardedMoney);
  EXPECT_EQ(Clicks(), clicks + 1);
  ASSERT_TRUE(Press("TutupWarningConnection"));
  EXPECT_FALSE(Shown("WarningConnection"));
}

TEST_F(Settings, AWatchedMoneyAdPaysAThousandAndClosesTheShop) {
  auto ads = std::make_shared<ReadyAds>();
  menu().ads = ads;
  menu().RequestRewarded();
  menu().Shop->SetActive(true);
  ASSERT_TRUE(Press("ShopFreeMoney"));
  EXPECT_EQ(ads->last->shown, 1);
  EXPECT_TRUE(menu().RewardedMoney);
  // The reward is 1,000 whatever amount is reported: 5,000 becomes 6,000 although 10.0 is passed
  // in.
  menu().HandleUserEarnedReward(10.0, "coins");
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 6000);
  EXPECT_FALSE(menu().RewardedMoney);
  EXPECT_FALSE(Shown("Shop"));
  // The closed ad is replaced by a fresh one.
  const auto shown = ads->last;
  menu().HandleRewardedAdClosed();
  // `shown` still owns the old ad, so its address cannot be reused and a different pointer proves
  // that a new one was loaded.
  EXPECT_NE(ads->last, shown);
}

TEST_F(Settings, ALoadedInterstitialShowsWhenTheDriveStartsLoading) {
  auto ads = std::make_shared<ReadyAds>();
  menu().ads = ads;
  menu().RequestInterstitial();
  menu().TombolPlay();
  EXPECT_EQ(ads->interstitial->shown, 1);
  EXPECT_TRUE(Shown("CanvasLoading"));
}

}  // namespace
