#pragma once

// The desktop's ad network: it serves the game's own full-screen ads ("house ads") for any
// unit identifier. An ad loads after a short delay of frame time; shown, it counts down on the
// screen: a rewarded ad (or rewarded interstitial) pays when its countdown of 10 to 15 seconds
// completes and may be closed at any time (early, it pays nothing); an interstitial or app-open
// ad can be closed once its countdown of 5 seconds is over. Taken offline, every load fails, as
// an SDK without a connection does. Instant, every countdown is zero and a shown ad closes by
// itself on the next tick, so that headless and autopilot runs never wait. Time passes only
// through Tick, which also delivers the events, in the order they happened.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads.hpp"

namespace platform {

struct HouseAdSettings {
  /// Every load fails with a connection error.
  bool offline = false;
  /// Zero-length countdowns, and a shown ad closes by itself.
  bool instant = false;
  /// Seconds from Load to loaded (or to the failure, offline).
  float loadSeconds = 1.5f;
  /// Whole seconds a rewarded ad counts down: each showing takes the next of min … max in turn.
  int rewardedSecondsMin = 10;
  int rewardedSecondsMax = 15;
  /// Seconds before an interstitial or app-open ad can be closed.
  float closeAfterSeconds = 5.0f;
};

/// One house ad: a picture (a sprite name the screen draws) and its title.
struct HouseAdCreative {
  std::string title;
  std::string caption;
  std::string sprite;
};

/// The ad on the screen, as its screen draws it.
struct HouseAdShowing {
  AdFormat format = AdFormat::Interstitial;
  HouseAdCreative creative;
  /// Seconds the countdown runs, and seconds since the ad came up.
  float countdown = 0.0f;
  float elapsed = 0.0f;
  /// A rewarded format (pays at the end of its countdown).
  bool rewarded = false;
  /// The countdown of a rewarded ad completed: the reward is paid.
  bool earned = false;
  /// The close button works now.
  bool canClose = false;

  /// Whole seconds left on the countdown, rounded up (0 once it is over).
  int secondsLeft() const;
};

/// What draws the house ads (the game's UI); the network tells it what is on the screen.
class HouseAdScreen {
 public:
  virtual ~HouseAdScreen() = default;
  /// An ad came up.
  virtual void Open(const HouseAdShowing& showing) = 0;
  /// Its countdown moved on.
  virtual void Refresh(const HouseAdShowing& showing) = 0;
  /// It went.
  virtual void Close() = 0;
};

class HouseAdNetwork : public AdNetwork {
 public:
  /// A network serving `creatives` in turn (a plain titled ad when there are none).
  explicit HouseAdNetwork(HouseAdSettings settings, std::vector<HouseAdCreative> creatives = {});
  ~HouseAdNetwork() override;

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<Ad> Create(AdFormat format, const std::string& unitId) override;

  /// Lets `seconds` pass: finishes due loads, runs the countdown of the ad on the screen (an
  /// instant one closes), then delivers the events due, in order.
  void Tick(float seconds);
  /// The close button of the ad on the screen: closes it when its countdown allows; returns whether it closed.
  bool CloseShowing();
  /// The ad on the screen, or nullptr.
  const HouseAdShowing* showing() const;
  /// What draws the ads (nullptr: nothing is drawn, the ads still run).
  void SetScreen(HouseAdScreen* screen);
  /// Takes the network offline (loads from now on fail) or back online.
  void SetOffline(bool offline);
  const HouseAdSettings& settings() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
