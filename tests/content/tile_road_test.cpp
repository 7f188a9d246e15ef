/*
 * Checks the road and land of the tiles as plain geometry, with no engine or scene. The centre
 * lines must join from tile to tile, run straight where the drive needs it and bend gently
 * elsewhere. The land is built from a road, so its tests measure ground heights against that
 * road's centre line, across its edge and at the border of two tiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/tiles/tile_ferry.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_road_mesh.hpp"
#include "content/tiles/tile_terrain.hpp"

namespace {

using content::TileRoad;
using platform::Vec3;

TEST(TileRoad, EachTileEndsWhereTheNextBegins) {
  // Stops at tile 7, because each tile is compared with the one after it.
  for (int n = 1; n < 8; ++n) {
    const std::vector<Vec3> here = content::RoadCentreLine(n);
    const std::vector<Vec3> next = content::RoadCentreLine(n + 1);
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(here.front().x, (n - 1) * 2000.0f);
    EXPECT_FLOAT_EQ(here.back().x, n * 2000.0f);
    EXPECT_FLOAT_EQ(here.back().x, next.front().x);
    EXPECT_NEAR(here.back().y, next.front().y, 1e-3f);
    EXPECT_NEAR(here.back().z, next.front().z, 1e-3f);
  }
}

TEST(TileRoad, IsStraightAndLevelWhereTheDriveExpectsIt) {
  // The borders (sensors, teleports, barriers) and the city (spawn point, crane point).
  for (int n = 1; n <= 8; ++n) {
    const TileRoad road(n);
    for (const float x : {0.0f, 30.0f, 60.0f, 180.0f, 1000.0f, 1850.0f, 1940.0f, 1970.0f, 2000.0f}) {
      SCOPED_TRACE(testing::Message() << "tile " << n << " x " << x);
      const Vec3 centre = road.CentreAt(x);
      EXPECT_NEAR(centre.z, 1000.0f, 1e-3f);
      EXPECT_NEAR(centre.y, 100.0f, 1e-3f);
      // For a direction of length 1, an x this close to 1 rules out a slope as well as a bend: the
      // tolerance allows about a quarter of a degree.
      EXPECT_NEAR(road.DirectionAt(x).x, 1.0f, 1e-5f);
    }
  }
}

TEST(TileRoad, CurvesGentlyInBetween) {
  for (int n = 1; n <= 8; ++n) {
    const std::vector<Vec3> line = content::RoadCentreLine(n);
    float widest = 0.0f, sharpest = 0.0f;
    // Both end points are skipped, since a turn needs a neighbour on each side.
    for (std::size_t i = 1; i + 1 < line.size(); ++i) {
      widest = std::max(widest, std::abs(line[i].z - 1000.0f));
      const Vec3 a = glm::normalize(line[i] - line[i - 1]), b = glm::normalize(line[i + 1] - line[i]);
      // Rounding can push the dot product of two unit vectors just over 1, where acos gives NaN.
      // std::max would then keep the old value and the turn would go unmeasured.
      sharpest = std::max(sharpest, std::acos(std::min(1.0f, glm::dot(a, b))) * 57.3f);
    }
    SCOPED_TRACE(n);
    EXPECT_GT(widest, 20.0f) << "the road bends";
    EXPECT_LT(sharpest, 1.5f) << "degrees of turn per 5 units: no kinks";
  }
}

TEST(TileRoad, LanesLieTwoUnitsEitherSideOfTheCentre) {
  const TileRoad road(3);
  const std::vector<Vec3> centre = road.CentreLine();
  const std::vector<Vec3> east = road.LaneLine(2.0f);
  const std::vector<Vec3> west = road.LaneLine(-2.0f);
  ASSERT_EQ(east.size(), centre.size());
  for (std::size_t i = 0; i < centre.size(); i += 37) {
    EXPECT_NEAR(glm::distance(east[i], west[i]), 4.0f, 1e-3f);
    EXPECT_NEAR(road.SignedOffset(east[i].x, east[i].z), 2.0f, 0.05f);
  }
  // At the west entry the eastbound lane is the +2 on z that a tile change adds.
  EXPECT_NEAR(east.front().z, 1002.0f, 1e-3f);
}

TEST(TileTerrain, SameTileSameHeights) {
  const content::TileTerrain first{TileRoad(4)};
  const content::TileTerrain again{TileRoad(4)};
  // Exact equality over the whole grid: building a tile twice must give the very same land.
  EXPECT_EQ(first.heights(), again.heights());
  // Guards against land that is repeatable only because it ignores the tile.
  const content::TileTerrain other{TileRoad(5)};
  EXPECT_NE(first.heights(), other.heights());
}

TEST(TileTerrain, HillsAwayFromTheRoadAndLevelGroundUnderIt) {
  const TileRoad road(2);
  const content::TileTerrain terrain(road);
  const auto [low, high] = std::minmax_element(terrain.heights().begin(), terrain.heights().end());
  EXPECT_GT(*high - *low, 30.0f);
  for (float x = 0.0f; x <= 2000.0f; x += 50.0f) {
    const Vec3 centre = road.CentreAt(x);
    for (const float side : {-8.0f, 0.0f, 8.0f}) {
      const Vec3 p = centre + road.LeftAt(x) * side;
      EXPECT_NEAR(terrain.GroundAt(p.x, p.z), centre.y - content::TileTerrain::kRoadBed, 0.05f) << x;
    }
  }
}

// The land's surface as the physics has it: each grid cell cut into two triangles along the
// diagonal from its (+x, z) corner to its (x, +z) corner.
float LandAt(const content::TileTerrain& terrain, float worldX, float worldZ) {
  const float fx = (worldX - terrain.origin().x) / content::TileTerrain::kCell;
  const float fz = (worldZ - terrain.origin().z) / content::TileTerrain::kCell;
  // The cast cuts toward zero, which gives the cell's index only for points that are not before
  // the origin on either axis.
  const int x = static_cast<int>(fx), z = static_cast<int>(fz);
  const float tx = fx - x, tz = fz - z;
  const float h00 = terrain.HeightAt(x, z), h10 = terrain.HeightAt(x + 1, z);
  const float h01 = terrain.HeightAt(x, z + 1), h11 = terrain.HeightAt(x + 1, z + 1);
  // The triangle at the (x, z) corner. With h00 = 0, h10 = 4, h01 = 8, tx = 0.25 and tz = 0.5, the
  // height is 0 + 1 + 4 = 5.
  if (tx + tz <= 1.0f) return h00 + (h10 - h00) * tx + (h01 - h00) * tz;
  // The other triangle is measured back from its far corner. Where tx + tz = 1 both formulas give
  // h10 * tx + h01 * tz, so the surface has no step along the diagonal.
  return h11 + (h01 - h11) * (1.0f - tx) + (h10 - h11) * (1.0f - tz);
}

// Across the road's edge the land never shows a step: it stays under the paving and under the
// kerbs' tops, and it covers the foot of the shoulder on both sides, along every tile.
TEST(TileTerrain, MeetsTheRoadEdgeWithoutALip) {
  using content::TileRoadEdge;
  for (int tile = 1; tile <= 8; ++tile) {
    const TileRoad road(tile);
    const content::TileTerrain terrain(road);
    // Worst cases over the tile: the first two keep the highest land found, the last the thinnest
    // cover, so each starts far out on the opposite side.
    float under_road = -1e9f, over_kerb = -1e9f, foot_cover = 1e9f;
    for (float x = 0.0f; x <= 2000.0f; x += 2.0f) {
      // Over the water the road is on its bridge: the land falls away below it.
      using Ferry = content::TileFerryLayout;
      if (content::TileHasFerry(tile) && x > Ferry::kWaterWest && x < Ferry::kWaterEast) continue;
      const Vec3 centre = road.CentreAt(x);
      for (const float side : {-1.0f, 1.0f}) {
        for (float offset = 0.0f; offset <= TileRoadEdge::kShoulderEnd; offset += 0.25f) {
          const Vec3 p = centre + road.LeftAt(x) * (side * offset);
          const float land = LandAt(terrain, p.x, p.z) - centre.y;
          // Up to the kerb's outer edge the land is measured from the centre line's height; beyond
          // that, from the top of the kerb.
          if (offset <= TileRoad::kKerbHalfWidth) under_road = std::max(under_road, land);
          else over_kerb = std::max(over_kerb, land - TileRoadEdge::kKerbHeight);
        }
        const Vec3 foot = centre + road.LeftAt(x) * (side * TileRoadEdge::kShoulderEnd);
        // How far the land stands above the shoulder's foot; a negative value would leave the foot
        // hanging in the air.
        foot_cover = std::min(foot_cover, LandAt(terrain, foot.x, foot.z) - centre.y - TileRoadEdge::HeightAt(TileRoadEdge::kShoulderEnd));
      }
    }
    std::printf("tile %d: %.3f %.3f %.3f\n", tile, under_road, over_kerb, foot_cover);
    EXPECT_LT(under_road, -0.1f) << "tile " << tile << ": the land shows through the road";
    EXPECT_LT(over_kerb, 0.0f) << "tile " << tile << ": the land stands above a kerb";
    EXPECT_GT(foot_cover, 0.0f) << "tile " << tile << ": the foot of a shoulder stands out of the land";
  }
}

TEST(TileTerrain, NeighbouringTilesShareTheirBorderLand) {
  const content::TileTerrain west{TileRoad(6)};
  const content::TileTerrain east{TileRoad(7)};
  // World x 12000 is the end of tile 6 and the start of tile 7, so both grids must give the same
  // height there.
  for (float z = 450.0f; z < 1600.0f; z += 75.0f) EXPECT_NEAR(west.GroundAt(12000.0f, z), east.GroundAt(12000.0f, z), 1e-3f) << z;
}

}  // namespace

namespace {

TEST(TileRoad, CentreAtAnyWorldXFollowsTheTileThatCoversIt) {
  struct Case {
    float x;
    int tile;
  };
  // A border belongs to the tile west of it: 2000 is still tile 1 and 2000.5 is tile 2. 9555 falls
  // in tile 5, at local x 1555.
  for (const Case c : {Case{0.0f, 1}, Case{1234.5f, 1}, Case{2000.0f, 1}, Case{2000.5f, 2}, Case{9555.0f, 5}, Case{16000.0f, 8}}) {
    SCOPED_TRACE(c.x);
    const std::optional<Vec3> centre = content::RoadCentreAt(c.x);
    ASSERT_TRUE(centre.has_value());
    const TileRoad road(c.tile);
    EXPECT_EQ(*centre, road.CentreAt(c.x - road.startX()));
  }
  // NaN fails every comparison, so a test for "below the start or past the end" would let it
  // through; the lookup has to turn it away all the same.
  for (const float outside : {-0.5f, 16000.5f, std::nanf("")}) EXPECT_FALSE(content::RoadCentreAt(outside).has_value()) << outside;
}

}  // namespace
