#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/tiles/tile_city.hpp"
#include "content/tiles/tile_road.hpp"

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

}  // namespace
