/*
 * Drives the house ad network through loading, showing and closing by feeding it frames with Tick,
 * so no real time has to pass. An ad is created, loaded and shown by calls, but its events wait
 * for a later Tick, which is why the tests tick before they compare what was heard. Watch attaches
 * recording handlers to an ad, and Loaded brings it to the point where it can be shown. The
 * network holds the one ad on the screen until CloseShowing or, with instant ads, the next tick
 * ends it.
 */
#include "platform/services/house_ad_network.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AdFormat;
using platform::HouseAdNetwork;
using platform::HouseAdSettings;

constexpr float kFrame = 1.0f / 60.0f;

// An ad of the network whose events are written down in the order they arrive.
struct Watched {
  std::shared_ptr<platform::Ad> ad;
  std::vector<std::string> heard;
};

std::shared_ptr<Watched> Watch(HouseAdNetwork& network, AdFormat format, const std::string& unit = "unit") {
  auto watched = std::make_shared<Watched>();
  watched->ad = network.Create(format, unit);
  // The handlers get a raw pointer to the list: capturing the shared pointer would make the ad's
  // handlers own the object that owns the ad, and neither would be freed. The Watched must
  // therefore stay alive as long as its ad can report events.
  std::vector<std::string>* heard = &watched->heard;
  platform::AdEvents events;
  events.loaded = [heard] { heard->push_back("loaded"); };
  events.failedToLoad = [heard](const std::string& e) { heard->push_back("failedToLoad: " + e); };
  events.presented = [heard] { heard->push_back("presented"); };
  events.failedToShow = [heard](const std::string& e) { heard->push_back("failedToShow: " + e); };
  events.earned = [heard](const platform::AdReward&) { heard->push_back("earned"); };
  events.closed = [heard] { heard->push_back("closed"); };
  events.impression = [heard] { heard->push_back("impression"); };
  events.paid = [heard](double) { heard->push_back("paid"); };
  watched->ad->SetEvents(std::move(events));
  return watched;
}

void Pass(HouseAdNetwork& network, float seconds) {
  // The margin keeps rounding in the summed time from adding a frame: 1.4 s gives 84 ticks.
  for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) network.Tick(kFrame);
}

std::shared_ptr<Watched> Loaded(HouseAdNetwork& network, AdFormat format) {
  auto watched = Watch(network, format);
  watched->ad->Load({});
  Pass(network, network.settings().loadSeconds + 2 * kFrame);
  // Drops "loaded", so that the tests compare only what follows the load.
  watched->heard.clear();
  return watched;
}

TEST(HouseAdNetwork, AnAdLoadsAfterTheDelayAndSaysSoOnce) {
  HouseAdNetwork network(HouseAdSettings{});
  auto w = Watch(network, AdFormat::Rewarded);
  w->ad->Load({});
  Pass(network, 1.4f);
  EXPECT_FALSE(w->ad->IsLoaded());
  Pass(network, 0.2f);
  EXPECT_TRUE(w->ad->IsLoaded());
  // Loading an ad that is already loaded must not announce it again.
  w->ad->Load({});
  Pass(network, 2.0f);
  EXPECT_EQ(w->heard, std::vector<std::string>{"loaded"});
}

TEST(HouseAdNetwork, OfflineOrWithoutAUnitNothingLoads) {
  struct Case {
    bool offline;
    std::string unit;
    std::string error;
  };
  for (const Case& c : {Case{true, "unit", "failedToLoad: No connection: the ad network cannot be reached"},
                        Case{false, "", "failedToLoad: No ad unit identifier is set"}}) {
    HouseAdSettings settings;
    settings.offline = c.offline;
    HouseAdNetwork network(settings);
    auto w = Watch(network, AdFormat::Interstitial, c.unit);
    w->ad->Load({});
    Pass(network, 3.0f);
    EXPECT_FALSE(w->ad->IsLoaded()) << c.error;
    EXPECT_EQ(w->heard, std::vector<std::string>{c.error});
    // Show on an ad that did not load leaves the screen empty. The events were compared before
    // this call, so whatever it reports plays no part.
    w->ad->Show();
    network.Tick(kFrame);
    EXPECT_EQ(network.showing(), nullptr);
  }
}

TEST(HouseAdNetwork, NoEventComesFromInsideACallToTheAd) {
  HouseAdNetwork network(HouseAdSettings{});
  auto w = Loaded(network, AdFormat::Interstitial);
  w->ad->Show();
  EXPECT_TRUE(w->heard.empty());
  // The ad holds the screen as soon as Show returns, while its events wait for the tick.
  ASSERT_NE(network.showing(), nullptr);
  network.Tick(kFrame);
  EXPECT_EQ(w->heard, (std::vector<std::string>{"presented", "impression", "paid"}));
}

TEST(HouseAdNetwork, ARewardedAdPaysOnlyWhenItsCountdownCompletes) {
  HouseAdNetwork network(HouseAdSettings{});
  // Closed early: no reward.
  auto early = Loaded(network, AdFormat::Rewarded);
  early->ad->Show();
  ASSERT_NE(network.showing(), nullptr);
  EXPECT_EQ(network.showing()->countdown, 10.0f);
  // 9.5 s of the 10 leaves the countdown unfinished, so closing now gives no "earned".
  Pass(network, 9.5f);
  EXPECT_TRUE(network.CloseShowing()) << "a rewarded ad can always be closed";
  network.Tick(kFrame);
  EXPECT_EQ(early->heard, (std::vector<std::string>{"presented", "impression", "paid", "closed"}));

  // Seen to the end: the reward, then the close.
  auto seen = Loaded(network, AdFormat::RewardedInterstitial);
  seen->ad->Show();
  EXPECT_EQ(network.showing()->countdown, 11.0f) << "each showing counts down the next of 10 … 15 s";
  Pass(network, 10.9f);
  EXPECT_FALSE(network.showing()->earned);
  // 10.9 + 0.2 = 11.1 s takes the showing past its 11 s, so the reward comes before the close.
  Pass(network, 0.2f);
  EXPECT_TRUE(network.showing()->earned);
  EXPECT_EQ(network.showing()->secondsLeft(), 0);
  ASSERT_TRUE(network.CloseShowing());
  network.Tick(kFrame);
  EXPECT_EQ(seen->heard, (std::vector<std::string>{"presented", "impression", "paid", "earned", "closed"}));
  EXPECT_FALSE(seen->ad->IsLoaded()) << "an ad shows once";
}

TEST(HouseAdNetwork, AnInterstitialClosesAfterFiveSecondsAndPaysNothing) {
  HouseAdNetwork network(HouseAdSettings{});
  for (const AdFormat format : {AdFormat::Interstitial, AdFormat::AppOpen}) {
    auto w = Loaded(network, format);
    w->ad->Show();
    Pass(network, 4.9f);
    EXPECT_FALSE(network.CloseShowing());
    // 0.1 s is left, and secondsLeft rounds it up to 1.
    EXPECT_EQ(network.showing()->secondsLeft(), 1);
    Pass(network, 0.2f);
    EXPECT_TRUE(network.CloseShowing());
    // Delivers "closed" before the next format is shown on the same network.
    network.Tick(kFrame);
    EXPECT_EQ(w->heard, (std::vector<std::string>{"presented", "impression", "paid", "closed"}));
  }
}

TEST(HouseAdNetwork, OneAdAtATime) {
  HouseAdNetwork network(HouseAdSettings{});
  auto first = Loaded(network, AdFormat::Interstitial);
  auto second = Loaded(network, AdFormat::Rewarded);
  first->ad->Show();
  // Refused while the first ad holds the screen. The refusal arrives with the tick and does not
  // use up the loaded ad.
  second->ad->Show();
  network.Tick(kFrame);
  EXPECT_EQ(second->heard, std::vector<std::string>{"failedToShow: Another ad is on the screen"});
  EXPECT_TRUE(second->ad->IsLoaded()) << "it can still be shown later";
}

TEST(HouseAdNetwork, InstantAdsPayAndCloseByThemselvesOnTheNextTick) {
  HouseAdSettings settings;
  settings.instant = true;
  HouseAdNetwork network(settings);
  auto rewarded = Loaded(network, AdFormat::Rewarded);
  rewarded->ad->Show();
  // One tick carries the whole showing, from "presented" to "closed".
  network.Tick(kFrame);
  EXPECT_EQ(network.showing(), nullptr);
  EXPECT_EQ(rewarded->heard, (std::vector<std::string>{"presented", "impression", "paid", "earned", "closed"}));
}

TEST(HouseAdNetwork, AnAdWithItsHandlersClearedTellsNoOne) {
  HouseAdSettings settings;
  settings.instant = true;
  HouseAdNetwork network(settings);
  auto w = Loaded(network, AdFormat::Rewarded);
  w->ad->Show();
  // Cleared after Show, when an instant showing has five events due on the next tick, as in the
  // test above; none may reach the old handlers.
  w->ad->ClearEvents();
  network.Tick(kFrame);
  EXPECT_TRUE(w->heard.empty());
}

}  // namespace
