#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

/// On the fuel-limit panel: counts down while the panel shows, then asks the drive controller
/// once ("ShowRewardedInterstitialAd" on its object) to show the free fill-up ad. Nothing winds
/// the countdown back, so it runs out once per drive.
class FuelLimit : public platform::Behaviour {
 public:
  /// The drive controller's object.
  platform::Ref<platform::GameObject> gameManager;
  /// Seconds left on the countdown.
  float timeLeft = 5.0f;
  platform::Ref<platform::ui::Text> countdownTxt;
  /// The ad was asked for.
  bool onetime = false;

  /// The operation the drive controller answers to.
  static constexpr const char* kShowAd = "ShowRewardedInterstitialAd";

  void Update() override;
};

}  // namespace game
