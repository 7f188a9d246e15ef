// The ads of the drive controller: the interstitial shown at tile changes and on the way back to
// the menu, the rewarded ad behind the rescue, arrival and fuel offers, and the one rewarded
// interstitial of a drive, which the out-of-fuel offer shows when its countdown runs out.
#include "controls/fuel_system.hpp"
#include "controls/snd_player.hpp"
#include "drive/ad_tally.hpp"
#include "drive/game_manager.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/log/log.hpp"

namespace game {

void GameManager::RequestInterstitial() {
  if (ads) interstitial = ads->LoadInterstitial();
}

void GameManager::RequestRewarded() {
  if (!ads) return;
  rewardedAd = ads->LoadRewarded();
  if (!rewardedAd) return;
  // The events name the ad they come from: a late event of an earlier ad pays only for it.
  const int serial = rewarded_link_.Requested();
  const Ref<GameManager> self = this;
  platform::AdEvents events;
  events.earned = [self, serial](const platform::AdReward& reward) {
    if (GameManager* manager = self.get()) {
      manager->rewarded_link_.Earned(serial, [&] { manager->HandleUserEarnedReward(reward.amount, reward.type); });
    }
  };
  events.closed = [self, serial] {
    GameManager* manager = self.get();
    if (manager && manager->rewarded_link_.Closed(serial)) manager->HandleRewardedAdClosed();
  };
  rewardedAd->SetEvents(std::move(events));
}

void GameManager::HandleRewardedAdClosed() {
  // An ad closed before its reward leaves nothing pending for the next one.
  rewardedTeleport = false;
  rewardedfuelunlimited = false;
  rewardedFinish = false;
  RequestRewarded();
}

void GameManager::RequestAndLoadRewardedInterstitialAd() {
  if (!ads) return;
  platform::Log::Info("Requesting Rewarded Interstitial ad.");
  rewardedInterstitialAd = ads->LoadRewardedInterstitial();
  if (!rewardedInterstitialAd) return;
  const Ref<GameManager> self = this;
  platform::AdEvents events;
  events.loaded = [] { platform::Log::Info("Rewarded Interstitial ad loaded."); };
  events.failedToLoad = [](const std::string& error) {
    platform::Log::Info("Rewarded Interstitial ad load failed with error: {}", error);
  };
  events.presented = [] { platform::Log::Info("Rewarded Interstitial ad presented."); };
  events.closed = [self] {
    platform::Log::Info("Rewarded Interstitial ad dismissed.");
    if (GameManager* manager = self.get()) {
      if (manager->PanelFuelLimit) manager->PanelFuelLimit->SetActive(false);
      manager->rewardedInterstitialAd = nullptr;
    }
  };
  events.failedToShow = [self](const std::string& error) {
    platform::Log::Info("Rewarded Interstitial ad failed to present with error: {}", error);
    if (GameManager* manager = self.get()) manager->rewardedInterstitialAd = nullptr;
  };
  events.paid = [](double) { platform::Log::Info("Rewarded interstitial ad has received a paid event."); };
  events.impression = [] { platform::Log::Info("Rewarded Interstitial ad recorded an impression."); };
  events.earned = [self](const platform::AdReward&) {
    if (GameManager* manager = self.get()) manager->userEarnedRewardCallback();
  };
  rewardedInterstitialAd->SetEvents(std::move(events));
}

void GameManager::ShowRewardedInterstitialAd() {
  if (rewardedInterstitialAd && rewardedInterstitialAd->IsLoaded()) rewardedInterstitialAd->Show();
}

void GameManager::userEarnedRewardCallback() {
  // One rewarded interstitial pays once, however often its network reports the reward.
  if (rewarded_interstitial_paid_) return;
  rewarded_interstitial_paid_ = true;
  if (FuelSystem* tank = fuelSystem.get()) tank->freeUnlimitedFuel();
  if (PanelKontrol) PanelKontrol->SetActive(true);
  if (PanelFuelLimit) PanelFuelLimit->SetActive(false);
  AdTally::Current().Rewarded("fuel_limit");
}

void GameManager::OnDestroy() {
  for (const std::shared_ptr<AdHandle>& ad : {interstitial, rewardedAd, rewardedInterstitialAd}) {
    if (ad) ad->ClearEvents();
  }
}

}  // namespace game
