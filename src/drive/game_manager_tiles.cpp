// The tile change of the drive controller: prompt, load of the neighbouring tile, teleport
// onto its entry point in the lane that suits the direction, unload of the old tile.
#include "controls/game_input.hpp"
#include "drive/game_manager.hpp"
#include "drive/tile_name.hpp"
#include "platform/engine/engine.hpp"

namespace game {

platform::Routine GameManager::LoadNewMap() {
  StartRoutine(ScreenFadeIn(0.5f));
  co_await platform::Seconds{1.0};
  if (PanelLoadingMap) PanelLoadingMap->SetActive(true);
}

void GameManager::TombolNextMap() {
  StartRoutine(LoadSceneSpawn(currentScene, nextScene, sensorID));
  if (PanelLoadingMap) PanelLoadingMap->SetActive(false);
}

platform::Routine GameManager::LoadSceneSpawn(std::string currentScene, std::string nextScene, int sensorID) {
  if (CanvasLoading) CanvasLoading->SetActive(true);
  ShowInterstitialIfLoaded();

  async = engine().scenes().LoadAsync(nextScene, platform::LoadSceneMode::Additive);
  while (!async->isDone()) {
    if (loadingBar) loadingBar->SetFillAmount(async->progress());
    co_await platform::NextFrame{};
  }

  ReadTileData(TileName::DataObject(nextScene));
  if (cameraControl) cameraControl();

  // Sensor 2 enters the next tile at teleport 1, sensor 1 the previous one at teleport 2;
  // the offset puts the vehicle in the lane of its direction. Other numbers do not move it.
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

  engine().scenes().UnloadAsync(currentScene);
  RequestInterstitial();

  if (loadingBar) loadingBar->SetFillAmount(0.0f);
  if (CanvasLoading) CanvasLoading->SetActive(false);
  StartRoutine(ScreenFadeOut(0.5f));
  GameInput::ZeroAll();
}

}  // namespace game
