#pragma once

#include <memory>

#include "content/tiles/tile_road.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/material.hpp"

namespace content {

/// Street lamps along both kerbs of the city (clear of its two junctions), under one
/// "LampuJalan" object that lights them from dusk to dawn.
void BuildTileStreetLamps(platform::Engine& engine, platform::GameObject& root, const TileRoad& road,
                          const std::shared_ptr<platform::Material>& props);

}  // namespace content
