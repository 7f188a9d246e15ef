#pragma once

#include <memory>

#include "ads/config.hpp"
#include "drive/ad_service.hpp"
#include "platform/services/ads.hpp"

namespace game {

/// The scenes' ad service over an ad network (the house network on the desktop, an SDK on a
/// phone): each ad is made for the unit identifier of its format in `Config` and loaded at once.
/// It counts the ads shown, by format, in the run's AdTally.
class NetworkAdService : public AdService {
 public:
  NetworkAdService(std::shared_ptr<platform::AdNetwork> network, Config config);

  void Initialize() override;
  std::shared_ptr<AdHandle> LoadInterstitial() override;
  std::shared_ptr<AdHandle> LoadRewarded() override;
  std::shared_ptr<AdHandle> LoadRewardedInterstitial() override;
  /// A new app-open ad, loading.
  std::shared_ptr<AdHandle> LoadAppOpen();

  /// The request of the rewarded interstitial: empty but for the targeting keyword of the settings.
  platform::AdRequest CreateAdRequest() const;

  platform::AdNetwork& network() { return *network_; }

  /// The service every scene takes its ads from (none until one is installed: no ads).
  static std::shared_ptr<NetworkAdService> Installed();
  static void Install(std::shared_ptr<NetworkAdService> service);

 private:
  std::shared_ptr<AdHandle> Load(platform::AdFormat format, const std::string& unit, const platform::AdRequest& request);

  std::shared_ptr<platform::AdNetwork> network_;
  Config config_;
  bool initialized_ = false;
};

}  // namespace game
