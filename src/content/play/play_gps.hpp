#pragma once

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The route guidance of "Play": the object "GPS" with NodaraGPS and its line on the road, the
/// map view's camera "CameraMinimap" drawing into the texture "Play/Minimap", and the HUD's
/// "Minimap" in the top-right corner, beside the gear selector, showing it. Call after the HUD is built.
void BuildPlayGps(platform::Engine& engine, game::GameManager& gm);

}  // namespace content
