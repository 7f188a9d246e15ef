#pragma once

#include <functional>

#include "content/tiles/tile_road.hpp"
#include "platform/engine/engine.hpp"

namespace content {

/// The ambient life of a tile under one "Ambient" object: cattle, goats and chickens in the
/// fields (more of them by the city), a cow grazing along a path, cyclists on the verge, people
/// and flags in the city, roadside picture boards. All at least 12 units off the road's centre
/// line and clear of the stretches kept for crossings, stops, yards, the fuel station, the ferry
/// and the city's junctions. `groundAt` gives the ground height at a world (x, z).
void BuildTileAmbient(platform::Engine& engine, platform::GameObject& root, const TileRoad& road,
                      const std::function<float(float, float)>& groundAt);

}  // namespace content
