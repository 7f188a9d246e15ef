#include "drive/sign_manager.hpp"

#include "drive/city_slot.hpp"
#include "drive/tile_name.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

void SignManager::Awake() {
  const platform::Scene* scene = gameObject().scene();
  currentScene = scene ? scene->name() : std::string();
  const std::optional<int> n = TileName::Number(currentScene);
  if (!n) {
    platform::Log::Error("SignManager '{}' is not in a tile scene ('{}')", name(), currentScene);
    return;
  }
  currentSceneID = *n;
  beforeSceneID = *n - 1;
  nextSceneID = *n + 1;
  using platform::PlayerPrefs;
  if (textCurrent) textCurrent->text = PlayerPrefs::GetString(CitySlot::DisplayNameKey(currentSceneID));
  if (textNext) textNext->text = PlayerPrefs::GetString(CitySlot::DisplayNameKey(nextSceneID));
  if (textBefore) textBefore->text = PlayerPrefs::GetString(CitySlot::DisplayNameKey(beforeSceneID));
}

}  // namespace game
