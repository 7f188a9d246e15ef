#pragma once

// The ads SDK as the game sees it: a network that makes ads of four formats for unit
// identifiers, and the ads themselves (load, a loaded flag, show, and their events). A desktop
// build puts the house network behind it; a phone port puts the real SDK there. Every event is
// delivered on the main thread, from the frame loop, and never from inside a call to the ad or
// the network, so a handler may replace, show or drop the ad that called it. (A port whose SDK
// calls back on its own threads hands each event to MainThreadQueue::Main().)

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kAdFormatCount = 4;

/// The report name of a format: "interstitial", "rewarded", "rewarded_interstitial", "app_open".
std::string_view AdFormatName(AdFormat format);

/// What an ad is asked for with: an empty request, or one with targeting keywords.
struct AdRequest {
  std::vector<std::string> keywords;

  /// Adds a targeting keyword (empty ones are left out).
  AdRequest& AddKeyword(std::string keyword);
};

/// What a rewarded ad pays: an amount and a type, as the network's unit sets them.
struct AdReward {
  double amount = 0.0;
  std::string type;
};

/// The handlers of one ad's events; an empty one is not called.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  /// The ad covers the screen.
  std::function<void()> presented;
  std::function<void(const std::string& error)> failedToShow;
  /// The ad was seen to the end of its countdown (rewarded formats only).
  std::function<void(const AdReward& reward)> earned;
  /// The ad left the screen.
  std::function<void()> closed;
  /// The network reports the value it was paid for the showing.
  std::function<void(double value)> paid;
  std::function<void()> impression;
};

/// One ad. It loads once, shows at most once, and reports what happened through its events.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual AdFormat format() const = 0;
  /// Starts loading (again, after a failure); the outcome comes as `loaded` or `failedToLoad`.
  virtual void Load(const AdRequest& request) = 0;
  /// Whether it has loaded and not been shown yet.
  virtual bool IsLoaded() const = 0;
  /// Shows it; without a loaded ad `failedToShow` follows.
  virtual void Show() = 0;

  /// Replaces the handlers of its events.
  void SetEvents(AdEvents events) { events_ = std::move(events); }
  /// Drops every handler: later events go nowhere (an owner that goes away calls it).
  void ClearEvents() { events_ = AdEvents{}; }
  const AdEvents& events() const { return events_; }

 private:
  AdEvents events_;
};

/// Where ads come from.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  /// Initialises the SDK; `done` is called once from the frame loop when it is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  /// A new ad of `format` for the unit `unitId`, not loading yet.
  virtual std::shared_ptr<Ad> Create(AdFormat format, const std::string& unitId) = 0;
};

}  // namespace platform
