#pragma once

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// Builds the drive scene's canvases (HUD, driving controls, prompts, panels, loading screen,
/// fade overlay), hands them to the drive controller and binds its buttons to it.
void BuildPlayHud(platform::Engine& engine, game::GameManager& manager);

}  // namespace content
