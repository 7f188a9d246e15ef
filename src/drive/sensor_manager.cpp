/*
 * At creation, switches off the sensor at the outer end of "Terrain 1" or "Terrain 8" and puts a
 * barrier in that tile; in other scenes it only records the scene name.
 */
#include "drive/sensor_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"

namespace game {

void SensorManager::Awake() {
  const platform::Scene* scene = gameObject().scene();
  currentScene = scene ? scene->name() : std::string();
  if (currentScene == "Terrain 1") {
    if (Sensor1) Sensor1->SetActive(false);
    PlaceBlocker(platform::Vec3(180.0f, 100.0f, 1000.0f));
  } else if (currentScene == "Terrain 8") {
    if (Sensor2) Sensor2->SetActive(false);
    PlaceBlocker(platform::Vec3(1850.0f, 100.0f, 1000.0f));
  }
}

void SensorManager::PlaceBlocker(const platform::Vec3& localPosition) {
  if (!Blocker) return;
  blocker1 = engine().Instantiate(Blocker, &transform());
  // The barrier is a child of this object, so the position is relative to it.
  if (blocker1) blocker1->transform().SetLocalPosition(localPosition);
}

}  // namespace game
