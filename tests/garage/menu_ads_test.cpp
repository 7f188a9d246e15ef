/*
 * Checks what the menu's two reward offers, money and livery, do when an ad is missing, closed
 * early, watched to the end, offline or still open as the menu goes away. The fixture opens the
 * menu first and then swaps its ad service, either for scripted ads that the test ends by hand or
 * for the house network that runs on frames. An offer leaves its flag pending until the ad pays or
 * closes, and the tests follow that flag along with the balance and the profile.
 */
#include <gtest/gtest.h>

#include "ads/config.hpp"
#include "ads/network_ad_service.hpp"
#include "content/ads/house_ad_view.hpp"
#include "drive/ad_tally.hpp"
#include "drive/profile_keys.hpp"
#include "menu_fixture.hpp"
#include "platform/services/house_ad_network.hpp"
#include "support/scripted_ads.hpp"

namespace {

using platform::PlayerPrefs;
using testing_support::ScriptedAd;
using testing_support::ScriptedAds;

constexpr int kFramesPerSecond = 60;

class MenuAds : public garage_testing::MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    // The tally is reached through a static call, not through the engine, so rewards of an earlier
    // test could otherwise show up in the exact comparison below.
    game::AdTally::Current() = {};
    OpenMenu();
  }
  /// The menu's ads from a scripted service, requested as at its creation.
  void UseScriptedAds() {
    // The swap comes before the two requests, so that they go to the new service.
    menu().ads = scripted;
    menu().RequestInterstitial();
    menu().RequestRewarded();
  }
  /// The menu's ads from the house network, drawn as in the game.
  void UseHouseAds(platform::HouseAdSettings settings = {}) {
    network = std::make_shared<platform::HouseAdNetwork>(settings);
    content::StartHouseAds(engine, network);
    game::Config config;
    config.Interstitial = "interstitial";
    config.Rewarded = "rewarded";
    // Built on the same network object the fixture keeps, so a test can ask it which ad is
    // showing.
    menu().ads = std::make_shared<game::NetworkAdService>(network, config);
    menu().RequestInterstitial();
    menu().RequestRewarded();
  }
  int Balance() { return PlayerPrefs::GetInt("Currency"); }

  std::shared_ptr<ScriptedAds> scripted = std::make_shared<ScriptedAds>();
  std::shared_ptr<platform::HouseAdNetwork> network;
};

TEST_F(MenuAds, TheLiveryOfferSetsItsFlagOnlyForAnAdThatShows) {
  const int clicks = Clicks();
  menu().AdsLivery();
  EXPECT_TRUE(Shown("WarningConnection")) << "no ad ready: the player is told";
  EXPECT_FALSE(menu().RewardedLivery) << "and nothing is left pending";
  EXPECT_EQ(Clicks(), clicks + 1);

  UseScriptedAds();
  menu().AdsLivery();
  EXPECT_EQ(scripted->rewarded.back()->shown, 1);
  EXPECT_TRUE(menu().RewardedLivery);
}

// The money ad is closed early; the livery ad watched next pays the livery, not the money.
TEST_F(MenuAds, AMoneyAdClosedEarlyLeavesNothingForTheNextAd) {
  UseScriptedAds();
  const int balance = Balance();
  menu().LiveryNumber = 7;
  ASSERT_TRUE(Press("FreeMoney"));
  scripted->rewarded.back()->Close();
  EXPECT_FALSE(menu().RewardedMoney);
  menu().AdsLivery();
  // back() is read again instead of kept from above, so it names the latest ad even if closing the
  // first one added another.
  scripted->rewarded.back()->Earn();
  EXPECT_EQ(Balance(), balance);
  EXPECT_EQ(PlayerPrefs::GetInt(game::ProfileKeys::OfVehicle("Livery", menu().ID)), 7);
  EXPECT_EQ(game::AdTally::Current().rewards, (std::map<std::string, std::int64_t>{{"livery", 1}}));
}

TEST_F(MenuAds, AdEventsAfterTheDriveHasLoadedReachNoMenu) {
  UseScriptedAds();
  ASSERT_TRUE(Press("FreeMoney"));
  // Holding the ad here keeps it alive after the menu is gone, so its subscription can still be
  // asked about.
  const std::shared_ptr<ScriptedAd> ad = scripted->rewarded.back();
  menu().TombolPlay();
  // The limit makes a load that never ends fail the assertion below instead of hanging.
  for (int i = 0; i < 600 && engine.FindObjectOfType<game::MenuManager>(); ++i) Step();
  ASSERT_EQ(engine.FindObjectOfType<game::MenuManager>(), nullptr);
  EXPECT_FALSE(ad->subscribed());
}

TEST_F(MenuAds, GarageMoneyFromTheHouseNetworkPaysWhenItsCountdownEnds) {
  UseHouseAds();
  const int balance = Balance();
  for (int i = 0; i < 3 * kFramesPerSecond && !menu().rewardedAd->IsLoaded(); ++i) Step();
  ASSERT_TRUE(Press("FreeMoney"));
  Step(2);
  ASSERT_NE(network->showing(), nullptr);
  EXPECT_TRUE(Shown("IklanLayar"));
  // With the two frames above this makes 542 since the press, just over nine seconds, and nothing
  // is paid yet. The next 65 frames pass the ten-second mark at 600, and the money must have
  // arrived.
  Step(9 * kFramesPerSecond);
  EXPECT_EQ(Balance(), balance);
  Step(kFramesPerSecond + 5);
  EXPECT_EQ(Balance(), balance + game::MenuManager::kFreeMoney);
  ASSERT_TRUE(Press("TutupIklan"));
  Step(2);
  EXPECT_FALSE(Shown("IklanLayar"));
  EXPECT_FALSE(menu().RewardedMoney);
}

TEST_F(MenuAds, OfflineTheOffersShowTheConnectionWarning) {
  platform::HouseAdSettings offline;
  offline.offline = true;
  UseHouseAds(offline);
  Step(3 * kFramesPerSecond);
  for (const char* offer : {"FreeMoney", "AdsLivery"}) {
    // Hidden before each offer, or the warning from the first would satisfy the check for the
    // second.
    menu().WarningConnection->SetActive(false);
    // offer is a plain pointer; the string_view makes this compare the characters rather than two
    // addresses.
    if (std::string_view(offer) == "FreeMoney") {
      ASSERT_TRUE(Press(offer));
    } else {
      menu().AdsLivery();
    }
    EXPECT_TRUE(Shown("WarningConnection")) << offer;
  }
  EXPECT_FALSE(menu().RewardedMoney || menu().RewardedLivery);
}

}  // namespace
