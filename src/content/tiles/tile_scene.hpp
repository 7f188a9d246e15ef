#pragma once

#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_manager.hpp"

namespace content {

/// Registers the eight tile scenes "Terrain 1" … "Terrain 8" (replacing any stand-ins).
void RegisterTileScenes(platform::Engine& engine);

/// Builds tile N into the scene being loaded: land, road, kerbs, guard rails, the city with its
/// boards, signs, trees, the sensors and barrier, the tile data object, the content groups and
/// the road graph. The work is cut into pieces of a few milliseconds, one or more per frame, and
/// what it generates is kept for the tiles of the last two visits (see TilePartsCache), so that
/// turning back to the tile just left loads it faster.
platform::Routine BuildTile(platform::SceneBuild& build, int tileNumber);

}  // namespace content
