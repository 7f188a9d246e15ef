#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/services/house_ad_network.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace content {

/// Draws the house network's ads over everything (a full-screen poster, its title, what kind of
/// ad it is, the countdown and the close button) and lets the network's time pass every frame,
/// paused game or not. An ad that counts down holds the game still while it shows.
class HouseAdView : public platform::Behaviour, public platform::HouseAdScreen {
 public:
  std::shared_ptr<platform::HouseAdNetwork> network;
  platform::Ref<platform::GameObject> screen;
  platform::Ref<platform::ui::Image> poster;
  platform::Ref<platform::ui::Text> title;
  platform::Ref<platform::ui::Text> caption;
  platform::Ref<platform::ui::Text> kind;
  platform::Ref<platform::ui::Text> countdown;
  platform::Ref<platform::ui::Image> progress;
  platform::Ref<platform::ui::Button> close;
  platform::Ref<platform::ui::Text> closeText;

  void Update() override;
  void OnDestroy() override;

  void Open(const platform::HouseAdShowing& showing) override;
  void Refresh(const platform::HouseAdShowing& showing) override;
  void Close() override;
};

/// Puts the house ads of `network` on an object that outlives scene loads.
HouseAdView* StartHouseAds(platform::Engine& engine, std::shared_ptr<platform::HouseAdNetwork> network);

}  // namespace content
