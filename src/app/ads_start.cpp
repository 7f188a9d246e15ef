/*
 * Sets up a run's ads and takes them down again. The options are folded into the settings first,
 * then one network is built from them and shared by the ad display and the installed ad service.
 */
#include "app/ads_start.hpp"

#include <memory>

#include "ads/app_open_ad_manager.hpp"
#include "ads/config.hpp"
#include "ads/network_ad_service.hpp"
#include "content/ads/house_ad_posters.hpp"
#include "content/ads/house_ad_view.hpp"
#include "platform/log/log.hpp"
#include "platform/services/house_ad_network.hpp"

namespace app {

bool AdsInstant(const Options& options) {
  // A value already set wins, even false; the run's mode decides only when there is none.
  return options.adsInstant.value_or(options.headless || options.autopilot || options.tour > 0);
}

AdsSession::AdsSession(platform::Engine& engine, const Options& options) {
  game::Config config = game::Config::Current();
  // A reference into `config`, so the changes below also reach the service, which is given
  // `config`.
  platform::HouseAdSettings& house = config.houseNetwork;
  if (options.adsOffline) house.offline = true;
  house.instant = AdsInstant(options);
  auto network = std::make_shared<platform::HouseAdNetwork>(house, content::HouseAdCreatives());
  content::StartHouseAds(engine, network);
  game::NetworkAdService::Install(std::make_shared<game::NetworkAdService>(network, config));
  platform::Log::Info("Ads: house network {}{}", house.offline ? "offline" : "online",
                      house.instant ? ", zero-length countdowns" : "");
}

AdsSession::~AdsSession() {
  game::AppOpenAdManager::Instance().Reset();
  game::NetworkAdService::Install(nullptr);
}

}  // namespace app
