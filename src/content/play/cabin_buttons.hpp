#pragma once

#include "drive/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"

namespace content {

/// Builds the cabin buttons under the top bar of the drive's canvas: lamps, high beam, the
/// indicators and hazard lights, strobe, wipers, the two horns, and a row for the doors and
/// flaps. Each button has a small lamp of its own; those of the main lamps, high beam and the
/// indicators are the drive controller's dashboard icons. Each answers to its named binding.
void BuildCabinButtons(platform::Engine& engine, game::GameManager& manager, platform::GameObject* parent);

}  // namespace content
