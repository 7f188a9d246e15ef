#include "ads/network_ad_service.hpp"

#include "drive/ad_tally.hpp"
#include "platform/log/log.hpp"

namespace game {
namespace {

// One ad of the network, as the scenes hold it.
class NetworkAd : public AdHandle {
 public:
  explicit NetworkAd(std::shared_ptr<platform::Ad> ad) : ad_(std::move(ad)) {}

  bool IsLoaded() const override { return ad_->IsLoaded(); }
  void Show() override {
    if (ad_->IsLoaded()) AdTally::Current().Shown(ad_->format());
    ad_->Show();
  }
  void SetEvents(platform::AdEvents events) override { ad_->SetEvents(std::move(events)); }
  void ClearEvents() override { ad_->ClearEvents(); }

 private:
  std::shared_ptr<platform::Ad> ad_;
};

std::shared_ptr<NetworkAdService>& InstalledService() {
  static std::shared_ptr<NetworkAdService> service;
  return service;
}

}  // namespace

NetworkAdService::NetworkAdService(std::shared_ptr<platform::AdNetwork> network, Config config)
    : network_(std::move(network)), config_(std::move(config)) {}

void NetworkAdService::Initialize() {
  // Both scenes initialise; the SDK needs it once per process, and its completion does nothing.
  if (initialized_) return;
  initialized_ = true;
  network_->Initialize([] {});
}

std::shared_ptr<AdHandle> NetworkAdService::Load(platform::AdFormat format, const std::string& unit,
                                                 const platform::AdRequest& request) {
  std::shared_ptr<platform::Ad> ad = network_->Create(format, unit);
  if (!ad) return nullptr;
  ad->Load(request);
  return std::make_shared<NetworkAd>(std::move(ad));
}

std::shared_ptr<AdHandle> NetworkAdService::LoadInterstitial() {
  return Load(platform::AdFormat::Interstitial, config_.Interstitial, platform::AdRequest{});
}

std::shared_ptr<AdHandle> NetworkAdService::LoadRewarded() {
  return Load(platform::AdFormat::Rewarded, config_.Rewarded, platform::AdRequest{});
}

std::shared_ptr<AdHandle> NetworkAdService::LoadRewardedInterstitial() {
  return Load(platform::AdFormat::RewardedInterstitial, config_.RewardedInterstitial, CreateAdRequest());
}

std::shared_ptr<AdHandle> NetworkAdService::LoadAppOpen() {
  return Load(platform::AdFormat::AppOpen, config_.AppOpen, platform::AdRequest{});
}

platform::AdRequest NetworkAdService::CreateAdRequest() const {
  platform::AdRequest request;
  request.AddKeyword(config_.keyword);
  return request;
}

std::shared_ptr<NetworkAdService> NetworkAdService::Installed() { return InstalledService(); }

void NetworkAdService::Install(std::shared_ptr<NetworkAdService> service) { InstalledService() = std::move(service); }

}  // namespace game
