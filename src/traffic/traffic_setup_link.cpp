/*
 * Copies the active state of the controller's three density set-ups onto the tile's own three,
 * pairing them by array index. It runs on enable and again each frame, so a later change of
 * density still reaches the tile.
 */
#include "traffic/traffic_setup_link.hpp"

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace game {

void TrafficSetupLink::OnEnable() { Follow(); }

void TrafficSetupLink::Update() { Follow(); }

void TrafficSetupLink::Follow() {
  if (!gameManager) {
    if (platform::GameObject* controller = engine().FindWithTag("GameController")) gameManager = controller->GetComponent<GameManager>();
  }
  const GameManager* gm = gameManager.get();
  const platform::GameObject* chosen[3] = {gm ? gm->TrafficLow.get() : nullptr, gm ? gm->TrafficMedium.get() : nullptr,
                                           gm ? gm->TrafficHight.get() : nullptr};
  platform::GameObject* own[3] = {Low.get(), Medium.get(), High.get()};
  for (int i = 0; i < 3; ++i) {
    if (!own[i]) continue;
    // Without a controller, or with no counterpart there, the tile's set-up goes off.
    const bool on = chosen[i] && chosen[i]->activeSelf();
    if (own[i]->activeSelf() != on) own[i]->SetActive(on);
  }
}

}  // namespace game
