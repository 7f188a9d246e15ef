#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/tiles/tile_road.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/texture.hpp"

namespace content {

/// The land of one tile: a height grid of 20-unit cells from 200 units before the west border
/// to 200 units past the east border, and 600 units either side of the road's straight line.
/// Hills come from noise over world coordinates (so neighbouring tiles meet); the ground is
/// levelled just under the road, and wider round the city.
class TileTerrain {
 public:
  static constexpr float kCell = 20.0f;
  /// Tile-local z of the grid's near and far edges.
  static constexpr float kNearZ = 400.0f;
  static constexpr float kFarZ = 1600.0f;
  /// How far under the road surface the levelled ground lies.
  static constexpr float kRoadBed = 0.25f;

  explicit TileTerrain(const TileRoad& road);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  /// World position of sample (0, 0); samples go +x by column and +z by row.
  platform::Vec3 origin() const { return origin_; }
  /// Heights row after row (z), each row `columns()` long, in world units.
  const std::vector<float>& heights() const { return heights_; }
  float HeightAt(int column, int row) const { return heights_[static_cast<std::size_t>(row) * columns_ + column]; }

  /// The ground height the grid is sampled from, at world (x, z).
  float GroundAt(float worldX, float worldZ) const;
  /// The untouched hills at world (x, z), before the road levels them.
  static float Hills(float worldX, float worldZ, float distanceFromRoad);

  /// A mesh of grid columns `firstColumn`..`lastColumn` and rows `firstRow`..`lastRow`,
  /// positions relative to `origin()`.
  std::shared_ptr<platform::Mesh> BuildChunk(int firstColumn, int lastColumn, int firstRow, int lastRow, std::string name) const;

 private:
  platform::Vec3 NormalAt(int column, int row) const;

  TileRoad road_;
  int columns_;
  int rows_;
  platform::Vec3 origin_;
  std::vector<float> heights_;
};

/// Grass with darker and lighter tufts, tiling; the detail of the tile ground.
std::shared_ptr<platform::Texture> MakeTileGroundTexture();
/// Fine grey grit, tiling; the detail of the road surface.
std::shared_ptr<platform::Texture> MakeAsphaltTexture();

}  // namespace content
