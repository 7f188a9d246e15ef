#pragma once

#include <memory>
#include <vector>

#include "content/tiles/tile_mesh_writer.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_terrain.hpp"

namespace content {

/// One stretch of a tile's road, in tile-local coordinates (world minus the tile's west border):
/// what is drawn and what is driven on.
struct TileRoadPiece {
  /// Asphalt, lane markings and kerbs.
  std::shared_ptr<platform::Mesh> mesh;
  /// The surface and kerbs the wheels touch.
  std::vector<platform::Vec3> colliderVertices;
  std::vector<std::uint32_t> colliderIndices;
};

/// Guard rails of one stretch, in tile-local coordinates; empty where the land does not fall away.
struct TileRailPiece {
  std::shared_ptr<platform::Mesh> mesh;
  std::vector<platform::Vec3> colliderVertices;
  std::vector<std::uint32_t> colliderIndices;
};

/// Stations (cross-sections) of the road are this far apart along x; guard rails have theirs
/// twice as often, one post at each.
inline constexpr float kRoadStation = 10.0f;
inline constexpr float kRailStation = 5.0f;

/// The road between tile-local x `fromX` and `toX` (multiples of the station spacing).
TileRoadPiece BuildRoadPiece(const TileRoad& road, float fromX, float toX, const std::string& name);

/// Guard rails between `fromX` and `toX` on each side where the land beside the road lies well
/// below it.
TileRailPiece BuildRailPiece(const TileRoad& road, const TileTerrain& terrain, float fromX, float toX, const std::string& name);

/// Whether a guard rail stands at tile-local x on the side `side` (+1 left of a driver going
/// towards +x, −1 right).
bool RailAt(const TileRoad& road, const TileTerrain& terrain, float localX, int side);

}  // namespace content
