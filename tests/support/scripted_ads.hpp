#pragma once

// A scripted ad service for the scene controllers: the test decides when each ad loads, fails
// to load, pays and closes, and in which order, and plays the frame loop that delivers them.

#include <memory>
#include <string>
#include <vector>

#include "drive/ad_service.hpp"

namespace testing_support {

class ScriptedAd : public game::AdHandle {
 public:
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shown; }
  void SetEvents(platform::AdEvents e) override { events = std::move(e); }
  void ClearEvents() override { events = platform::AdEvents{}; }

  /// The network's events, as they arrive (each does nothing without a handler).
  void Load() {
    loaded = true;
    if (events.loaded) events.loaded();
  }
  void FailToLoad(const std::string& error) {
    if (events.failedToLoad) events.failedToLoad(error);
  }
  void Earn() {
    if (events.earned) events.earned(platform::AdReward{1.0, "Reward"});
  }
  void Close() {
    if (events.closed) events.closed();
  }
  bool subscribed() const { return events.earned || events.closed; }

  bool loaded = false;
  int shown = 0;
  platform::AdEvents events;
};

/// Hands out a new scripted ad for every request, loaded at once unless told otherwise, and
/// keeps them all.
class ScriptedAds : public game::AdService {
 public:
  void Initialize() override {}
  std::shared_ptr<game::AdHandle> LoadInterstitial() override { return Make(interstitials); }
  std::shared_ptr<game::AdHandle> LoadRewarded() override { return Make(rewarded); }
  std::shared_ptr<game::AdHandle> LoadRewardedInterstitial() override { return Make(rewardedInterstitials); }

  bool loadAtOnce = true;
  std::vector<std::shared_ptr<ScriptedAd>> interstitials;
  std::vector<std::shared_ptr<ScriptedAd>> rewarded;
  std::vector<std::shared_ptr<ScriptedAd>> rewardedInterstitials;

 private:
  std::shared_ptr<game::AdHandle> Make(std::vector<std::shared_ptr<ScriptedAd>>& into) {
    auto ad = std::make_shared<ScriptedAd>();
    ad->loaded = loadAtOnce;
    into.push_back(ad);
    return ad;
  }
};

}  // namespace testing_support
