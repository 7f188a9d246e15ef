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
  /// The surface and kerbs the wheels touch: the road surface proper.
  std::vector<platform::Vec3> colliderVertices;
  std::vector<std::uint32_t> colliderIndices;
  /// The shoulders: from the top of each kerb a gentle slope down under the land beside the
  /// road, so that a vehicle on the grass climbs back without meeting a step.
  std::vector<platform::Vec3> shoulderVertices;
  std::vector<std::uint32_t> shoulderIndices;
};

/// The cross-section of the road's edge on each side, as offsets from the centre line and
/// heights above the road surface: the kerb's bevelled inner face, its top, then the shoulder
/// falling to below the levelled land beside the road.
struct TileRoadEdge {
  static constexpr float kKerbHeight = 0.15f;
  /// Where the bevel of the kerb's inner face reaches the kerb's top.
  static constexpr float kKerbTopStart = 4.62f;
  /// Where the shoulder ends, and how far under the road surface it does.
  static constexpr float kShoulderEnd = 9.0f;
  static constexpr float kShoulderDrop = 0.42f;
  /// Height of the edge above the road surface at a distance from the centre line.
  static float HeightAt(float offset);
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
