#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/services/ads.hpp"

namespace game {

/// What the ads did in this run, for the run report: ads shown by format, and rewards granted
/// by placement ("rescue", "finish", "fuel_unlimited", "fuel_limit", "money", "livery").
struct AdTally {
  std::array<std::int64_t, platform::kAdFormatCount> shown{};
  std::map<std::string, std::int64_t> rewards;

  void Shown(platform::AdFormat format) { ++shown[static_cast<std::size_t>(format)]; }
  void Rewarded(const std::string& placement) { ++rewards[placement]; }

  /// The tally of the process (the ads SDK is one per process).
  static AdTally& Current() {
    static AdTally tally;
    return tally;
  }
};

}  // namespace game
