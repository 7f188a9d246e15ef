/*
 * Turns contact with a sensor into a running LoadNewMap routine of the drive controller.
 * OnTriggerEnter filters by tag and SensorPassed copies the sensor's data, then starts the
 * routine; aboard a ferry it only sets promptWaiting, and Update starts the routine later.
 */
#include "drive/spawn_manager.hpp"

#include "drive/game_manager.hpp"
#include "drive/scene_loader.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "stops/kapal_walk.hpp"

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
  // Copied before the ferry test, so the data is in place when a delayed prompt starts. Another
  // sensor passed meanwhile overwrites it, and still only one prompt follows.
  Tanda = &sensor;
  currentScene = loader->currentScene;
  nextScene = loader->nextScene;
  sensorID = loader->sensorID;
  // Aboard a ferry the tile must stay: the prompt waits until the ferry has let the vehicle go.
  if (KapalWalk::Aboard(gameObject())) {
    promptWaiting = true;
    return;
  }
  if (GameManager* manager = gameManager.get()) StartRoutine(manager->LoadNewMap());
}

void SpawnManager::Update() {
  if (!promptWaiting || KapalWalk::Aboard(gameObject())) return;
  // Cleared first, so the routine starts once and not again on the next frame.
  promptWaiting = false;
  if (GameManager* manager = gameManager.get()) StartRoutine(manager->LoadNewMap());
}

}  // namespace game
