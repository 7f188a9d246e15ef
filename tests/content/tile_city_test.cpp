#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/tiles/tile_city.hpp"
#include "content/tiles/tile_junctions.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_terrain.hpp"

namespace {

using platform::Vec3;

// Windows and doors sit this far in front of their walls.
constexpr float kFacadeDepth = 0.05f;

TEST(TileCity, EverythingDrawnOfABuildingIsSolid) {
  // A camera that keeps out of the colliders must not come to stand inside an eave or a wall.
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const content::TileCity city = content::BuildTileCity(content::TileRoad(n), "Test/Kota");
    ASSERT_FALSE(city.boxes.empty());
    std::size_t loose = 0;
    for (const platform::Vertex& vertex : city.mesh->vertices()) {
      const bool inside = std::any_of(city.boxes.begin(), city.boxes.end(), [&](const content::TileBuildingBox& box) {
        const Vec3 d = glm::abs(vertex.position - box.center) - box.size * 0.5f;
        return std::max({d.x, d.y, d.z}) <= kFacadeDepth;
      });
      if (!inside) ++loose;
    }
    EXPECT_EQ(loose, 0u) << "vertices outside every collider box";
  }
}

// Each side road is clear of buildings and trees, and stands on land levelled just under it,
// on every tile (the land of a side road reaching past the city's level stretch came out as hills).
TEST(TileJunctions, SideRoadsStandClearOnLevelLand) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const content::TileRoad road(n);
    const content::TileCity city = content::BuildTileCity(road, "Test/Kota");
    for (const content::TileBuildingBox& box : city.boxes) {
      for (const float dx : {-0.5f, 0.5f}) {
        for (const float dz : {-0.5f, 0.5f}) {
          const Vec3 corner = box.center + box.size * Vec3(dx, 0.0f, dz);
          EXPECT_FALSE(content::NearSideRoad(corner.x, road.SignedOffset(corner.x + road.startX(), corner.z), 1.0f))
              << "a building at x " << box.center.x;
        }
      }
    }
    const content::TileTerrain terrain(road);
    for (const content::TileJunction& junction : content::kTileJunctions) {
      const Vec3 centre = road.CentreAt(junction.x);
      for (const float side : {-1.0f, 1.0f}) {
        if (!(side > 0.0f ? junction.north : junction.south)) continue;
        for (float along = 10.0f; along <= content::kSideRoadLength; along += 10.0f) {
          for (const float across : {-content::kSideRoadKerbHalfWidth, 0.0f, content::kSideRoadKerbHalfWidth}) {
            const float ground = terrain.GroundAt(centre.x + across, centre.z + side * along);
            EXPECT_NEAR(ground, centre.y - content::TileTerrain::kRoadBed, 0.05f) << junction.x << " " << side * along;
          }
        }
      }
      const auto trees = content::BuildTileTrees(road, junction.x - 200.0f, junction.x + 200.0f,
                                                 [&](float x, float z) { return terrain.GroundAt(x + road.startX(), z); }, "Test/Pohon");
      for (const platform::Vertex& vertex : trees->vertices()) {
        EXPECT_FALSE(content::NearSideRoad(vertex.position.x, road.SignedOffset(vertex.position.x + road.startX(), vertex.position.z), 2.0f));
      }
    }
  }
}

}  // namespace
