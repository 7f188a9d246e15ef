#pragma once

#include <memory>

#include "drive/ad_handle.hpp"

namespace game {

/// Where the drive controller gets its ads from. A scene without one runs without ads: no
/// interstitial is ever loaded and every rewarded offer shows the connection warning.
class AdService {
 public:
  virtual ~AdService() = default;
  /// Initialises the ads SDK (its completion does nothing in the drive).
  virtual void Initialize() = 0;
  /// A new interstitial, loading.
  virtual std::shared_ptr<AdHandle> LoadInterstitial() = 0;
  /// A new rewarded ad, loading.
  virtual std::shared_ptr<AdHandle> LoadRewarded() = 0;
  /// A new rewarded interstitial, loading (may be none).
  virtual std::shared_ptr<AdHandle> LoadRewardedInterstitial() = 0;
};

}  // namespace game
