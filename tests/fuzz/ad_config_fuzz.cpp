// The ad settings file, and the house network answering loads and showings made with them.
#include <memory>

#include "ads/config.hpp"
#include "ads/network_ad_service.hpp"
#include "drive/ad_handle.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/services/house_ad_network.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::Config config = game::Config::Parse(fuzz::Text(data, size), "ads.json");
  // Kept here as well as handed to the service, because the loop below drives the network's time
  // itself.
  auto network = std::make_shared<platform::HouseAdNetwork>(config.houseNetwork);
  game::NetworkAdService service(network, config);
  service.Initialize();
  std::shared_ptr<game::AdHandle> ads[] = {service.LoadInterstitial(), service.LoadRewarded(),
                                           service.LoadRewardedInterstitial(), service.LoadAppOpen()};
  for (const auto& ad : ads) {
    network->Tick(2.0f);
    // A null handle or one that never loaded is skipped. Each round passes 22 simulated seconds on
    // the one shared network, so the fourth handle is tried after 3 × 22 + 2 = 68.
    if (ad && ad->IsLoaded()) ad->Show();
    for (int second = 0; second < 20; ++second) network->Tick(1.0f);
    network->CloseShowing();
  }
  return 0;
}
