#pragma once

#include <memory>

#include "drive/ad_handle.hpp"

namespace game {

/// The app-open ad of the process: one is asked for at the start, and it counts as available
/// only while it exists, has loaded and was asked for less than four hours ago (an older one
/// is stale and is not shown). Times are the frame loop's real-time clock, in seconds.
class AppOpenAdManager {
 public:
  static constexpr double kMaxAgeSeconds = 4.0 * 60.0 * 60.0;

  /// The manager of the process.
  static AppOpenAdManager& Instance();

  /// Asks the installed ad service for an app-open ad (none installed: nothing).
  void LoadAd(double now);
  /// Whether an ad is ready to show now.
  bool IsAdAvailable(double now) const;
  /// Shows the ad when it is available; the ad goes once it has been shown or has failed.
  void ShowAdIfAvailable(double now);
  /// Forgets the ad (a new engine, a test).
  void Reset();

 private:
  std::shared_ptr<AdHandle> ad_;
  double requested_at_ = 0.0;
};

}  // namespace game
