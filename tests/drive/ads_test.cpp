/*
 * Checks how a drive offers ads and pays for them, from the button press to the balance, the
 * rescues and the tally. A test first registers the PlayWithAds scene with either the house
 * network, whose ads count down in engine time, or scripted ads, whose events the test fires
 * itself. It then loads the scene, whose controller requests its ads and listens to them. Buttons
 * show an ad, and its earned and closed events come back to the controller. A rewarded ad is
 * replaced after each showing, so a test must take hold of the shown one before it sends events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/config.hpp"
#include "ads/network_ad_service.hpp"
#include "content/ads/house_ad_view.hpp"
#include "drive/ad_tally.hpp"
#include "drive_fixture.hpp"
#include "platform/log/log.hpp"
#include "platform/services/house_ad_network.hpp"
#include "platform/ui/ui.hpp"
#include "support/scripted_ads.hpp"

namespace {

using drive_testing::DriveScene;
using platform::PlayerPrefs;
using testing_support::ScriptedAd;
using testing_support::ScriptedAds;

// Has to equal the Currency a fresh drive scene starts with, since each pay check adds to it.
constexpr int kStartingBalance = 5000;
constexpr int kFramesPerSecond = 60;

class DriveAds : public DriveScene {
 protected:
  void SetUp() override {
    DriveScene::SetUp();
    // The tally is shared by the whole process, so counts from an earlier test would otherwise
    // show up in this one.
    game::AdTally::Current() = {};
  }

  /// The drive with the house network behind its ads, drawn as in the game.
  void UseHouseAds(platform::HouseAdSettings settings = {}) {
    // Kept in the fixture so that tests can ask which ad is showing.
    network = std::make_shared<platform::HouseAdNetwork>(settings);
    content::StartHouseAds(engine, network);
    game::Config config;
    config.Interstitial = "interstitial";
    config.Rewarded = "rewarded";
    config.RewardedInterstitial = "rewarded-interstitial";
    RegisterPlayWithAds(std::make_shared<game::NetworkAdService>(network, config));
  }
  /// The drive with scripted ads.
  void UseScriptedAds() { RegisterPlayWithAds(scripted); }

  // Sets the finish flag by hand and gives the controller a frame to act on it, so no test has to
  // drive the route.
  void Arrive() {
    gm()->vehicleAudio->Finish = true;
    Step();
  }
  // The newest ad requested. It is the one on screen only until it closes, when the controller
  // asks for another and that becomes the last. The list must not be empty.
  std::shared_ptr<ScriptedAd> ShownRewarded() { return scripted->rewarded.back(); }

  // Null until UseHouseAds has run.
  std::shared_ptr<platform::HouseAdNetwork> network;
  std::shared_ptr<ScriptedAds> scripted = std::make_shared<ScriptedAds>();
};

// The rescue's ad is closed before its countdown ends; the arrival's ad, watched to the end,
// then pays the arrival alone (the rescue flag used to stay and pay along with it).
TEST_F(DriveAds, ARewardedAdClosedEarlyPaysNothingAndLeavesNoFlagBehind) {
  UseHouseAds();
  // From 2 to 5 is three stages, and the arrival's ad pays 1500 for each: 5000 + 4500 = 9500.
  Route("Dua", 2, "Lima", 5);
  LoadPlay("PlayWithAds");
  ASSERT_TRUE(StepUntil([&] { return gm()->rewardedAd->IsLoaded(); }, 3 * kFramesPerSecond));
  // Held here so that the first ad outlives its showing and the comparison below is between two
  // living objects.
  const std::shared_ptr<game::AdHandle> first = gm()->rewardedAd;

  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleport"));
  Step(3 * kFramesPerSecond);
  ASSERT_NE(network->showing(), nullptr);
  EXPECT_TRUE(engine.paused()) << "the drive holds still under a counting ad";
  ASSERT_TRUE(platform::ui::Press(engine, "TutupIklan"));
  // Gives the close time to reach the controller, which lifts the pause, drops the rescue flag and
  // takes a new ad.
  Step(2);
  EXPECT_FALSE(engine.paused());
  EXPECT_FALSE(gm()->rewardedTeleport);
  EXPECT_TRUE(gm()->rescues.empty());
  EXPECT_NE(gm()->rewardedAd, first) << "a fresh ad after every showing";

  ASSERT_TRUE(StepUntil([&] { return gm()->rewardedAd->IsLoaded(); }, 3 * kFramesPerSecond));
  Arrive();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishYes"));
  const float countdown = network->showing()->countdown;
  // Stops ten frames short of the end: a countdown of 5 s would give 290 frames. The pay then has
  // to come within the next 30, so it can be neither early nor more than about 20 frames late.
  Step(static_cast<int>(countdown * kFramesPerSecond) - 10);
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), kStartingBalance) << "nothing before the countdown ends";
  ASSERT_TRUE(StepUntil([&] { return PlayerPrefs::GetInt("Currency") != kStartingBalance; }, 30));
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), kStartingBalance + 3 * 1500);
  // The menu loads at once; the tally says what was paid: the arrival, and no rescue.
  EXPECT_EQ(game::AdTally::Current().rewards, (std::map<std::string, std::int64_t>{{"finish", 1}}));
  // Both showings count, also the one closed early that paid nothing.
  EXPECT_EQ(game::AdTally::Current().shown[static_cast<int>(platform::AdFormat::Rewarded)], 2);
}

TEST_F(DriveAds, EarnedPaysExactlyOnceWhateverTheOrderOfTheEvents) {
  UseScriptedAds();
  LoadPlay("PlayWithAds");
  struct Case {
    const char* events;  // e: earned, c: closed
    std::size_t rescues;
  };
  // Rescues pile up over the cases, so each one is judged by the difference from the count before
  // it.
  std::size_t before = 0;
  // A reward pays whether it comes before or after the close, a repeated one adds nothing, and a
  // close alone pays nothing.
  for (const Case& c : {Case{"ec", 1}, Case{"ce", 1}, Case{"eec", 1}, Case{"cee", 1}, Case{"c", 0}}) {
    ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleport"));
    const std::shared_ptr<ScriptedAd> ad = ShownRewarded();
    EXPECT_EQ(ad->shown, 1);
    for (const char* e = c.events; *e; ++e) *e == 'e' ? ad->Earn() : ad->Close();
    EXPECT_EQ(gm()->rescues.size() - before, c.rescues) << c.events;
    before = gm()->rescues.size();
    EXPECT_FALSE(gm()->rewardedTeleport) << c.events;
  }
}

TEST_F(DriveAds, ALateRewardOfAClosedAdPaysForItAloneNotForTheAdShownSince) {
  UseScriptedAds();
  Route("Dua", 2, "Lima", 5);
  LoadPlay("PlayWithAds");
  ASSERT_TRUE(platform::ui::Press(engine, "TombolTeleport"));
  const std::shared_ptr<ScriptedAd> rescueAd = ShownRewarded();
  // Closed without a reward, yet its right to one rescue stays with this ad and is used further
  // down.
  rescueAd->Close();
  Arrive();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishYes"));
  const std::shared_ptr<ScriptedAd> arrivalAd = ShownRewarded();
  ASSERT_NE(rescueAd, arrivalAd);

  // The arrival's ad is on screen now. A reward credited to whatever is showing would pay the
  // arrival here; it must give the rescue instead.
  rescueAd->Earn();
  EXPECT_EQ(gm()->rescues.size(), 1u);
  EXPECT_TRUE(gm()->rewardedFinish) << "the arrival waits for its own ad";
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), kStartingBalance);
  // The same ad rewarded again adds no second rescue.
  rescueAd->Earn();
  EXPECT_EQ(gm()->rescues.size(), 1u);

  arrivalAd->Earn();
  EXPECT_EQ(PlayerPrefs::GetInt("Currency"), kStartingBalance + 3 * 1500);
  EXPECT_EQ(gm()->rescues.size(), 1u);
}

TEST_F(DriveAds, AdEventsAfterTheMenuHasLoadedReachNoController) {
  UseScriptedAds();
  LoadPlay("PlayWithAds");
  Arrive();
  ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishYes"));
  const std::shared_ptr<ScriptedAd> ad = ShownRewarded();
  ad->Earn();
  ASSERT_TRUE(StepUntil([&] { return TileLoaded("Menu") && !gm(); }));
  const std::size_t requested = scripted->rewarded.size();
  EXPECT_FALSE(ad->subscribed()) << "the controller let go of its ad when it went";
  // A controller still listening would answer the close by requesting another ad, so an unchanged
  // count shows that nobody did.
  ad->Close();
  Step();
  EXPECT_EQ(scripted->rewarded.size(), requested);
}

TEST_F(DriveAds, AnInterstitialShowsAtEachWayOutAndAtTileChanges) {
  UseScriptedAds();
  Route("Dua", 2, "Lima", 5);
  struct Case {
    const char* way;
    bool leaves;
    std::function<void()> take;
  };
  const std::vector<Case> cases = {
      {"tile change", false,
       [&] {
         // Reports the sensor as passed without driving there, then waits up to 120 frames for the
         // loading panel that holds the next button.
         gm()->spawnManager->SensorPassed(*engine.Find("Terrain 2/Sensor2"));
         ASSERT_TRUE(StepUntil([&] { return gm()->PanelLoadingMap->activeSelf(); }, 120));
         ASSERT_TRUE(platform::ui::Press(engine, "TombolNextMap"));
       }},
      {"home", true, [&] { gm()->KembaliKemenu(); }},
      {"take the wage", true,
       [&] {
         Arrive();
         ASSERT_TRUE(platform::ui::Press(engine, "TombolFinishNo"));
       }},
  };
  for (const bool loaded : {true, false}) {
    for (const Case& c : cases) {
      // Must be set before the scene loads, because the drive requests its interstitial while
      // loading.
      scripted->loadAtOnce = loaded;
      LoadPlay("PlayWithAds");
      // Taken before the way out, as the scene and its controller may be gone afterwards.
      const std::shared_ptr<ScriptedAd> ad = scripted->interstitials.back();
      // A failed ASSERT inside a way returns from its lambda only, so the checks below still run.
      c.take();
      EXPECT_EQ(ad->shown, loaded ? 1 : 0) << c.way << (loaded ? "" : ", not loaded: skipped");
      // Home and the wage end the drive, so the test waits for the old controller to go before it
      // loads the next one. A tile change stays in the drive.
      if (c.leaves) {
        ASSERT_TRUE(StepUntil([&] { return !gm(); }, 240)) << c.way;
      }
    }
  }
}

TEST_F(DriveAds, OfflineEveryOfferShowsTheConnectionWarning) {
  platform::HouseAdSettings offline;
  offline.offline = true;
  UseHouseAds(offline);
  platform::LogCapture log;
  LoadPlay("PlayWithAds");
  // Time for the load requests to fail before any offer is pressed.
  Step(3 * kFramesPerSecond);
  for (const char* button : {"TombolTeleport", "TombolFinishYes"}) {
    // Hidden again each time, so that every button has to raise the warning itself.
    gm()->WarningConnection->SetActive(false);
    // The finish button is offered only on arrival.
    if (std::string_view(button) == "TombolFinishYes") Arrive();
    ASSERT_TRUE(platform::ui::Press(engine, button)) << button;
    EXPECT_TRUE(gm()->WarningConnection->activeSelf()) << button;
  }
  EXPECT_FALSE(gm()->rewardedTeleport || gm()->rewardedFinish);
  // Logged once over the whole drive: a failed load is not tried again.
  EXPECT_EQ(log.Count(platform::LogLevel::Info,
                      "Rewarded Interstitial ad load failed with error: No connection: the ad network cannot be reached"),
            1u);
  gm()->ShowRewardedInterstitialAd();
  Step();
  EXPECT_EQ(network->showing(), nullptr);
}

TEST_F(DriveAds, TheFuelOffersRewardedInterstitialShowsOnceItHasLoadedAndPaysOnce) {
  // Before the scene loads, so the ad it requests waits until the test loads it by hand.
  scripted->loadAtOnce = false;
  UseScriptedAds();
  platform::LogCapture log;
  LoadPlay("PlayWithAds");
  // The test supplies the fuel panel and hides the controls, so the reward has something to undo:
  // it closes the offer and brings the controls back.
  platform::GameObject* offer = engine.CreateGameObject("PanelFuelLimit");
  gm()->PanelFuelLimit = offer;
  gm()->PanelKontrol->SetActive(false);
  const std::shared_ptr<ScriptedAd> ad = scripted->rewardedInterstitials.back();

  gm()->ShowRewardedInterstitialAd();
  EXPECT_EQ(ad->shown, 0) << "not loaded yet: nothing";
  ad->Load();
  EXPECT_EQ(log.Count(platform::LogLevel::Info, "Rewarded Interstitial ad loaded."), 1u);
  gm()->ShowRewardedInterstitialAd();
  EXPECT_EQ(ad->shown, 1);
  ad->Earn();
  // The second reward must change nothing; the tally below stays at one.
  ad->Earn();
  EXPECT_TRUE(gm()->PanelKontrol->activeSelf());
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_EQ(game::AdTally::Current().rewards.at("fuel_limit"), 1);
  ad->Close();
  EXPECT_EQ(log.Count(platform::LogLevel::Info, "Rewarded Interstitial ad dismissed."), 1u);
  EXPECT_EQ(gm()->rewardedInterstitialAd, nullptr);
  // The handle is null by now, so this also shows that asking without an ad does no harm.
  gm()->ShowRewardedInterstitialAd();
  EXPECT_EQ(ad->shown, 1) << "one per drive";
  EXPECT_EQ(scripted->rewardedInterstitials.size(), 1u);
}

TEST_F(DriveAds, ARewardedInterstitialThatFailsToLoadIsNeverShown) {
  scripted->loadAtOnce = false;
  UseScriptedAds();
  platform::LogCapture log;
  LoadPlay("PlayWithAds");
  const std::shared_ptr<ScriptedAd> ad = scripted->rewardedInterstitials.back();
  // Once the load has failed, showing does nothing and no replacement is requested.
  ad->FailToLoad("No fill");
  EXPECT_EQ(log.Count(platform::LogLevel::Info, "Rewarded Interstitial ad load failed with error: No fill"), 1u);
  gm()->ShowRewardedInterstitialAd();
  EXPECT_EQ(ad->shown, 0);
  EXPECT_EQ(scripted->rewardedInterstitials.size(), 1u) << "not asked for again in this drive";
}

}  // namespace
