#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/tiles/tile_road.hpp"
#include "platform/render/mesh.hpp"

namespace content {

/// A solid box of a building (its walls, or the roof slab that overhangs them), in tile-local
/// coordinates.
struct TileBuildingBox {
  platform::Vec3 center;
  platform::Vec3 size;
};

/// The buildings of the city in the middle of a tile: low blocks along both sides of the level
/// stretch, with roofs and rows of windows facing the road. Tile-local coordinates.
struct TileCity {
  std::shared_ptr<platform::Mesh> mesh;
  /// Every solid box, each building's walls followed by its roof.
  std::vector<TileBuildingBox> boxes;
};

/// The city of tile N (its look follows from N).
TileCity BuildTileCity(const TileRoad& road, const std::string& name);

/// Trees scattered over the land between `fromX` and `toX` (tile-local), away from the road and
/// the city; `groundAt` gives the ground height at a tile-local (x, z).
std::shared_ptr<platform::Mesh> BuildTileTrees(const TileRoad& road, float fromX, float toX,
                                               const std::function<float(float, float)>& groundAt, const std::string& name);

}  // namespace content
