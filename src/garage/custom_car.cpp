/*
 * Shows one customisation panel at a time, hiding the shop window and the other panels before it
 * appears.
 */
#include "garage/custom_car.hpp"

#include "controls/snd_player.hpp"

namespace game {

void CustomCar::Show(const platform::Ref<platform::GameObject>& tab) {
  if (platform::GameObject* window = shopWindow.get()) window->SetActive(false);
  for (const platform::Ref<platform::GameObject>* panel : {&Livery, &FrontBumper, &RearBumper, &SideSkirt, &Spoiler, &Rims, &Camber}) {
    // The chosen panel is skipped, so one already open is not switched off and on.
    if (platform::GameObject* p = panel->get(); p && p != tab.get()) p->SetActive(false);
  }
  if (platform::GameObject* shown = tab.get()) shown->SetActive(true);
  SndPlayer::playClick();
}

}  // namespace game
