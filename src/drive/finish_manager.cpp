/*
 * Awake copies TotalGaji once, so GameManager::Start must have computed it by then.
 */
#include "drive/finish_manager.hpp"

#include <string>

#include "drive/game_manager.hpp"

namespace game {

void FinishManager::Awake() {
  if (gameManager && gaji) gaji->text = std::to_string(gameManager->TotalGaji);
}

}  // namespace game
