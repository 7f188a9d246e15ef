#pragma once

#include <memory>

#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_terrain.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/material.hpp"

namespace content {

/// Tile-local stretches of x where the stops stand.
inline constexpr float kPassengerStretches[2][2] = {{600.0f, 780.0f}, {1220.0f, 1400.0f}};
inline constexpr float kCargoStretch[2] = {1450.0f, 1560.0f};

/// The stops of a tile under `root`: in each passenger stretch a stop on either kerb (a pad, a
/// shelter, two to six waiting passengers and a zone tagged "Penumpang" over the lane beside it),
/// a cargo yard on either kerb (crates and pallets, the load to take and a zone tagged
/// "Pickup"), and pedestrians walking the pavements of the city. Every stop object has its zone
/// as child 0 and its passengers or its load as child 1. Drawn with `props` (mesh colours).
void BuildTileStops(platform::Engine& engine, platform::GameObject& root, const TileRoad& road, const TileTerrain& terrain,
                    std::shared_ptr<platform::Material> props);

}  // namespace content
