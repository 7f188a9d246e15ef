#pragma once

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/ref.hpp"

namespace game {

/// The tabs of the customisation screen: each button shows its own panel and hides the other six.
class CustomCar : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> Livery, FrontBumper, RearBumper, SideSkirt, Spoiler, Rims, Camber;
  /// Closed on every change of tab, so that it never offers an item of another tab.
  platform::Ref<platform::GameObject> shopWindow;

  void TombolLivery() { Show(Livery); }
  void TombolFrontBumper() { Show(FrontBumper); }
  void TombolRearBumper() { Show(RearBumper); }
  void TombolSideSkirt() { Show(SideSkirt); }
  void TombolSpoiler() { Show(Spoiler); }
  void TombolRims() { Show(Rims); }
  void TombolCamber() { Show(Camber); }

 private:
  void Show(const platform::Ref<platform::GameObject>& tab);
};

}  // namespace game
