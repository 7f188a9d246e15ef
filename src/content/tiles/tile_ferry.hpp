#pragma once

#include <memory>

#include "content/tiles/tile_road.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/material.hpp"

namespace content {

/// The water that crosses a tile's road near its east end, the road's bridge over it, and the
/// ferry beside the bridge: a landing on each bank, left of an eastbound driver, reached off the
/// road, and a boat that carries one vehicle from the west landing to the east one. Tile-local x
/// and metres left of the centre line (+: the left of an eastbound driver).
struct TileFerryLayout {
  /// The water, bank to bank (the land shelves down to the bed between these).
  static constexpr float kWaterWest = 1820.0f;
  static constexpr float kWaterEast = 1960.0f;
  static constexpr float kWaterLevel = 98.6f;
  static constexpr float kBedLevel = 93.0f;
  /// How far the water reaches either side of the road.
  static constexpr float kWaterReach = 145.0f;
  /// The landings: paved quays from the kerb out to kLandingFar, level with the road.
  static constexpr float kWestLandingFrom = 1800.0f;
  static constexpr float kWestLandingTo = 1842.0f;
  static constexpr float kEastLandingFrom = 1938.0f;
  static constexpr float kEastLandingTo = 1980.0f;
  static constexpr float kLandingNear = TileRoad::kKerbHalfWidth + 0.2f;
  static constexpr float kLandingFar = 30.0f;
  /// The boat's deck: its middle's distance left of the centre line, its length and width, and
  /// the middle of the deck at each berth.
  static constexpr float kLaneLeft = 13.5f;
  static constexpr float kDeckLength = 20.0f;
  static constexpr float kDeckWidth = 9.0f;
  static constexpr float kWestBerth = kWestLandingTo + kDeckLength * 0.5f;
  static constexpr float kEastBerth = kEastLandingFrom - kDeckLength * 0.5f;
  /// The boat's speed across, m/s.
  static constexpr float kSpeed = 4.0f;
};

/// Whether tile N has the water and its ferry (tile 1: every route from the first city east crosses it).
bool TileHasFerry(int tileNumber);

/// The land at world (x, z) with the water's bed carved into `ground` (the land without it) and
/// its banks kept above the water; `ground` unchanged on a tile without the water.
float FerryGround(const TileRoad& road, float worldX, float worldZ, float ground);

/// Whether tile-local x and world z lie within `margin` of the water (trees keep out of it).
bool NearFerryWater(const TileRoad& road, float localX, float worldZ, float margin);

/// Whether the road's guard rail on `side` (+1 left, −1 right) at tile-local x would bar the way
/// between the road and a landing.
bool FerryLandingAt(const TileRoad& road, float localX, int side);

/// Adds the water, the bridge under the road, the two landings and the ferry "Kapal" (its zone
/// tagged "Kapal", its follower, still until it sets off, and its KapalWalk) to a tile under
/// `root` (at the tile's west border); nothing on a tile without the water. Returns the ferry.
platform::GameObject* BuildTileFerry(platform::Engine& engine, platform::GameObject& root, const TileRoad& road,
                                     const std::shared_ptr<platform::Material>& props);

}  // namespace content
