#include "drive/spawn_manager.hpp"

#include "drive/game_manager.hpp"
#include "drive/scene_loader.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"

namespace game {

void SpawnManager::Start() {
  if (platform::GameObject* controller = engine().FindWithTag("GameController")) {
    gameManager = controller->GetComponent<GameManager>();
  }
}

void SpawnManager::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("Sensor")) return;
  SensorPassed(other.gameObject());
}

void SpawnManager::SensorPassed(platform::GameObject& sensor) {
  const SceneLoader* loader = sensor.GetComponent<SceneLoader>();
  if (!loader) {
    platform::Log::Error("Sensor '{}' has no SceneLoader", sensor.name());
    return;
  }
  Tanda = &sensor;
  currentScene = loader->currentScene;
  nextScene = loader->nextScene;
  sensorID = loader->sensorID;
  if (GameManager* manager = gameManager.get()) StartRoutine(manager->LoadNewMap());
}

}  // namespace game
