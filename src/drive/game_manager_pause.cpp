// The pause of a drive; the pause menu does the work.
#include "drive/game_manager.hpp"
#include "drive/pause_menu.hpp"

namespace game {

void GameManager::TombolPause() {
  if (PauseMenu* menu = pauseMenu.get()) menu->Open();
}

}  // namespace game
