#pragma once

#include <memory>

#include "content/tiles/tile_road.hpp"
#include "platform/render/material.hpp"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace content {

/// Stands a tile's road signs and city boards (the 3D labels under "Rambu" and "PapanKota")
/// beside the road where drivers meet them, each on a panel with two posts:
/// - the name of the tile's city where eastbound drivers come into it,
/// - the next city (east) for eastbound drivers leaving the city,
/// - the previous city (west) for westbound drivers leaving the city,
/// - a city board at each entrance of the city, whose back names the next two cities for
///   the drivers leaving it (the SignManager fills them).
/// Labels that are missing are skipped.
void DressTileSigns(platform::Engine& engine, platform::GameObject& tileRoot, const TileRoad& road,
                    const std::shared_ptr<platform::Material>& panelMaterial);

}  // namespace content
