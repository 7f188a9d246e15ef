#pragma once

#include <memory>

#include "content/tiles/tile_road.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/material.hpp"

namespace content {

/// Where every tile's fuel station stands: its middle in tile-local x, and the length along
/// the road of its forecourt and of its "POM" zone, in metres.
struct TileFuelStationLayout {
  static constexpr float kCentreX = 1700.0f;
  static constexpr float kForecourtLength = 40.0f;
  static constexpr float kZoneLength = 30.0f;
  /// The zone covers the road from kerb to kerb, and this high over it.
  static constexpr float kZoneHalfWidth = TileRoad::kKerbHalfWidth;
  static constexpr float kZoneHeight = 6.0f;
  /// Tile-local x of the signs that announce the station to each direction.
  static constexpr float kEastboundSignX = 1615.0f;
  static constexpr float kWestboundSignX = 1755.0f;
};

/// Adds the fuel station "POM" to a tile under `root` (at the tile's west border): a canopy over
/// the road on four posts, a forecourt with two pumps on either side, signs for both directions
/// and the station's zone, a trigger tagged "POM" over the road (the zone a refuel sinks), all
/// drawn with `props` (a material that shows the mesh's own colours). Returns the station.
platform::GameObject* BuildTileFuelStation(platform::Engine& engine, platform::GameObject& root, const TileRoad& road,
                                           const std::shared_ptr<platform::Material>& props);

}  // namespace content
