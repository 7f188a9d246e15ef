/*
 * Activates the tile's four content groups in Awake, passing over any left unset.
 */
#include "drive/content_manager.hpp"

#include "platform/engine/game_object.hpp"

namespace game {

void ContentManager::Awake() {
  for (platform::GameObject* group : {Pembatas.get(), Traffic.get(), Cinematic.get(), GPS.get()}) {
    if (group) group->SetActive(true);
  }
}

}  // namespace game
