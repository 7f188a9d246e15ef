#pragma once

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The drive's pause: Escape (or the gamepad's B) on the drive's HUD calls TombolPause, which
/// shows the pause panel (Resume, Settings, Back to menu) over everything; the settings panel
/// with the menu's three setting groups; the confirmation panel; the focus navigator that lets
/// the keys and the gamepad work these panels.
void BuildPausePanel(platform::Engine& engine, game::GameManager& manager);

}  // namespace content
