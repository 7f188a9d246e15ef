#include <gtest/gtest.h>

#include "ads/app_open_ad_manager.hpp"
#include "ads/app_open_show.hpp"
#include "ads/config.hpp"
#include "ads/gdpr.hpp"
#include "ads/network_ad_service.hpp"
#include "content/ads/house_ad_view.hpp"
#include "drive/ad_tally.hpp"
#include "garage/menu_fixture.hpp"
#include "platform/audio/main_thread_queue.hpp"
#include "platform/services/house_ad_network.hpp"
#include "platform/services/http_get.hpp"

namespace {

using platform::AdFormat;
using platform::PlayerPrefs;

constexpr int kFramesPerSecond = 60;

// The game's menu as a launch opens it: the house network installed before the first menu,
// so that the menu brings the splash and its app-open ad.
class AppOpen : public garage_testing::MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    // A profile with a balance: the menu's first money reload would empty one without.
    PlayerPrefs::SetInt("Currency", 5000);
    game::AppOpenAdManager::Instance().Reset();
    game::AdTally::Current() = {};
    network = std::make_shared<platform::HouseAdNetwork>(platform::HouseAdSettings{});
    content::StartHouseAds(engine, network);
    game::Config config;
    config.AppOpen = "app-open";
    game::NetworkAdService::Install(std::make_shared<game::NetworkAdService>(network, config));
  }
  void TearDown() override {
    // The menu asked the consent service; the next suite asks afresh.
    platform::HttpGet::JoinAll();
    platform::MainThreadQueue::Main().RunPending();
    game::GDPR::ResetForTests();
    game::NetworkAdService::Install(nullptr);
    game::AppOpenAdManager::Instance().Reset();
    MenuScene::TearDown();
  }
  /// Seconds since the menu opened.
  void Wait(float seconds) { Step(static_cast<int>(seconds * kFramesPerSecond)); }
  bool AppOpenShowing() const { return network->showing() && network->showing()->format == AdFormat::AppOpen; }
  std::int64_t AppOpenShown() const { return game::AdTally::Current().shown[static_cast<int>(AdFormat::AppOpen)]; }

  std::shared_ptr<platform::HouseAdNetwork> network;
};

TEST_F(AppOpen, TheFirstLaunchShowsNoAdAndNotesThatTheGameWasOpened) {
  OpenMenu();
  ASSERT_TRUE(Shown("CanvasSplash/SplashScreen"));
  Wait(5.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirst"), 1);
  EXPECT_FALSE(AppOpenShowing());
  Wait(1.0f);
  EXPECT_FALSE(Shown("CanvasSplash/SplashScreen")) << "the splash has faded away";
}

TEST_F(AppOpen, FromTheSecondLaunchTheAdShowsOverTheSplashAfterFiveSeconds) {
  PlayerPrefs::SetInt("IsFirst", 1);
  OpenMenu();
  Wait(4.8f);
  EXPECT_FALSE(AppOpenShowing());
  Wait(0.3f);
  EXPECT_TRUE(AppOpenShowing());
  EXPECT_TRUE(Shown("CanvasSplash/SplashScreen"));
  EXPECT_EQ(AppOpenShown(), 1);
}

TEST_F(AppOpen, TheAdShowsAtMostOncePerLaunch) {
  PlayerPrefs::SetInt("IsFirst", 1);
  OpenMenu();
  Wait(5.2f);
  ASSERT_TRUE(AppOpenShowing());
  Wait(5.0f);
  ASSERT_TRUE(network->CloseShowing());
  Wait(1.0f);
  // The menu again, later in the same launch: its copy of the component goes at once.
  OpenMenu();
  EXPECT_EQ(engine.FindObjectsOfType<game::AppOpenShow>(true).size(), 1u);
  Wait(8.0f);
  EXPECT_FALSE(AppOpenShowing());
  EXPECT_EQ(AppOpenShown(), 1);
}

TEST_F(AppOpen, APlayerWhoLeftTheFirstMenuBeforeFiveSecondsSeesNoAd) {
  PlayerPrefs::SetInt("IsFirst", 1);
  OpenMenu();
  menu().TombolPlay();
  for (int i = 0; i < 600 && Shown("CanvasSplash/SplashScreen"); ++i) Step();
  Wait(6.0f);
  EXPECT_EQ(AppOpenShown(), 0);
}

TEST_F(AppOpen, AnAdOlderThanFourHoursIsNotShown) {
  game::AppOpenAdManager& manager = game::AppOpenAdManager::Instance();
  manager.LoadAd(0.0);
  EXPECT_FALSE(manager.IsAdAvailable(0.0)) << "still loading";
  for (int i = 0; i < 2 * kFramesPerSecond; ++i) network->Tick(1.0f / kFramesPerSecond);
  EXPECT_TRUE(manager.IsAdAvailable(2.0));
  EXPECT_FALSE(manager.IsAdAvailable(game::AppOpenAdManager::kMaxAgeSeconds + 1.0));
  manager.ShowAdIfAvailable(game::AppOpenAdManager::kMaxAgeSeconds + 1.0);
  EXPECT_EQ(network->showing(), nullptr);
}

}  // namespace
