#pragma once

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// Builds the drive's popups on a canvas of their own over the HUD and the loading screen: the
/// next-tile prompt, the arrival panel, the shop, the connection and browser warnings. Each is
/// a modal; the warnings hold the drive still while they show.
void BuildPlayPopups(platform::Engine& engine, game::GameManager& manager);

}  // namespace content
