/*
 * Writes the name of a tile's own city on its boards: Awake takes the tile number from the scene's
 * name and looks up the stored display name under that number's key.
 */
#include "drive/city_manager.hpp"

#include "drive/city_slot.hpp"
#include "drive/tile_name.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace game {

void CityManager::Awake() {
  const platform::Scene* scene = gameObject().scene();
  currentScene = scene ? scene->name() : std::string();
  const std::optional<int> n = TileName::Number(currentScene);
  // Without a tile number, currentSceneID and both boards keep their values.
  if (!n) {
    platform::Log::Error("CityManager '{}' is not in a tile scene ('{}')", name(), currentScene);
    return;
  }
  currentSceneID = *n;
  const std::string city = platform::PlayerPrefs::GetString(CitySlot::DisplayNameKey(currentSceneID));
  if (textKota1) textKota1->text = city;
  if (textKota2) textKota2->text = city;
}

}  // namespace game
