/*
 * Reads the drive's lane side once, at start, and gives the two signal sets opposite active
 * states, so a lane side changed later has no effect here.
 */
#include "traffic/traffic_light_manager.hpp"

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"

namespace game {

void TrafficLightManager::Start() {
  if (platform::GameObject* controller = engine().FindWithTag("GameController")) gameManager = controller->GetComponent<GameManager>();
  const GameManager* gm = gameManager.get();
  // Null both when no object carries the tag and when the tagged one has no GameManager; keepRight
  // below then comes out false.
  if (!gm) {
    platform::Log::Warning(
        "TrafficLightManager '{}': no drive controller on an object tagged \"GameController\"; the keep-left signals are used. "
        "Put the signals in a scene with a GameManager.",
        gameObject().name());
  }
  const bool keepRight = gm && gm->lajurTraffic == LajurTraffic::LajurKanan;
  if (platform::GameObject* kiri = PerempatanKiri.get()) kiri->SetActive(!keepRight);
  if (platform::GameObject* kanan = PerempatanKanan.get()) kanan->SetActive(keepRight);
}

}  // namespace game
