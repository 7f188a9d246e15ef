/*
 * Works out a sensor's target tile once, at creation, from the number in its scene's name;
 * SpawnManager copies the result when the vehicle enters the sensor.
 */
#include "drive/scene_loader.hpp"

#include "drive/tile_name.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"

namespace game {

void SceneLoader::Awake() {
  const platform::Scene* scene = gameObject().scene();
  currentScene = scene ? scene->name() : std::string();
  const std::optional<int> n = TileName::Number(currentScene);
  if (!n) {
    platform::Log::Error("SceneLoader '{}' is not in a tile scene ('{}')", name(), currentScene);
    return;
  }
  currentSceneID = *n;
  beforeSceneID = *n - 1;
  nextSceneID = *n + 1;
  // In tile 3 this gives "Terrain 2" with `before` set and "Terrain 4" without.
  nextScene = TileName::Of(before ? beforeSceneID : nextSceneID);
}

}  // namespace game
