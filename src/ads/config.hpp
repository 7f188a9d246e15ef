#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/house_ad_network.hpp"

namespace game {

/// The ad settings of assets/ads.json: one ad unit identifier per format (both scenes use the
/// same interstitial and rewarded units), the targeting keyword of the rewarded interstitial's
/// request, and how the desktop's house network serves.
struct Config {
  std::string Interstitial;
  std::string Rewarded;
  std::string RewardedInterstitial;
  std::string AppOpen;
  std::string keyword;
  platform::HouseAdSettings houseNetwork;

  /// Reads the settings; a missing or malformed file (or field) logs one line and leaves the
  /// defaults: no unit identifiers (so no ad loads) and the house network's own timings.
  static Config Load(const std::filesystem::path& path);
  /// The same, from the text of such a file (`path` names it in the log).
  static Config Parse(std::string_view text, const std::string& path);
  /// The settings of the assets folder, read once.
  static const Config& Current();
};

}  // namespace game
