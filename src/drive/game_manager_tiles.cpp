// The tile change of the drive controller: prompt, load of the neighbouring tile, teleport
// onto its entry point in the lane that suits the direction, unload of the old tile.
#include "controls/game_input.hpp"
#include "drive/game_manager.hpp"
#include "drive/tile_name.hpp"
#include "platform/engine/engine.hpp"
#include "platform/log/log.hpp"
#include "stops/kapal_walk.hpp"

namespace game {

platform::Routine GameManager::LoadNewMap() {
  StartRoutine(ScreenFadeIn(0.5f));
  co_await platform::Seconds{1.0};
  if (PanelLoadingMap) PanelLoadingMap->SetActive(true);
}

void GameManager::TombolNextMap() {
  // The vehicle rides with the ferry's tile: unloading it now would take the vehicle along.
  if (const GameObject* vehicle = player.get(); vehicle && KapalWalk::Aboard(*vehicle)) {
    platform::Log::Warning("No tile change while the vehicle is aboard the ferry");
    return;
  }
  StartRoutine(LoadSceneSpawn(currentScene, nextScene, sensorID));
  if (PanelLoadingMap) PanelLoadingMap->SetActive(false);
}

// Sensor 2 enters the next tile at teleport 1, sensor 1 the previous one at teleport 2; the
// offset puts the vehicle in the lane of its direction. Other numbers do not move it.
void GameManager::TeleportOntoEntry(int sensorID) {
  const bool keepLeft = lajurTraffic == LajurTraffic::LajurKiri;
  platform::Transform* target = nullptr;
  float offset = 0.0f;
  if (sensorID == 2) {
    target = Teleport1.get();
    offset = keepLeft ? 2.0f : -2.0f;
  } else if (sensorID == 1) {
    target = Teleport2.get();
    offset = keepLeft ? -2.0f : 2.0f;
  }
  if (target && player) {
    const platform::Vec3 at = target->position();
    player->transform().SetPositionAndRotation(platform::Vec3(at.x, at.y, at.z + offset), target->rotation());
  }
}

platform::Routine GameManager::LoadSceneSpawn(std::string currentScene, std::string nextScene, int sensorID) {
  if (CanvasLoading) CanvasLoading->SetActive(true);
  ShowInterstitialIfLoaded();

  const auto load = engine().scenes().LoadAsync(nextScene, platform::LoadSceneMode::Additive);
  async = load;
  while (!load->isDone()) {
    if (loadingBar) loadingBar->SetFillAmount(load->progress());
    co_await platform::NextFrame{};
  }

  if (ReadTileData(TileName::DataObject(nextScene))) {
    if (cameraControl) cameraControl();
    TeleportOntoEntry(sensorID);
    engine().scenes().UnloadAsync(currentScene);
  } else {
    // Without its data object the new tile has no entry points: the vehicle stays on the old
    // tile, which stays loaded, and the new one goes again.
    platform::Log::Error("Tile change to '{}' abandoned: the vehicle stays on '{}'", nextScene, currentScene);
    if (!load->failed() && nextScene != currentScene) engine().scenes().UnloadAsync(nextScene);
  }
  RequestInterstitial();

  if (loadingBar) loadingBar->SetFillAmount(0.0f);
  if (CanvasLoading) CanvasLoading->SetActive(false);
  StartRoutine(ScreenFadeOut(0.5f));
  GameInput::ZeroAll();
}

}  // namespace game
