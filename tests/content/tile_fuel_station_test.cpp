/*
 * Loads each of the eight tiles in turn and checks the fuel zone's tag, trigger and placement,
 * then the two signs that go with it. Positions are compared in tile-local x, where the fuel
 * stretch runs from 1600 to 1760.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/tiles/tile_fuel_station.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_scene.hpp"
#include "controls/fuel_manager.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "tile_world.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

using FuelStation = testing_support::TileWorld;

// Every tile has its station in the fuel stretch, its zone across the whole road there, so that
// a vehicle in either lane stands in it.
TEST_F(FuelStation, EveryTileHasAStationWhoseZoneCoversTheRoadInTheFuelStretch) {
  // One capture spans all eight tiles; its errors are counted once, after the last unload.
  platform::LogCapture log;
  for (int n = 1; n <= 8; ++n) {
    Load(n);
    const std::string tile = "Terrain " + std::to_string(n);
    GameObject* zone = engine.Find(tile + "/POM/Zona POM");
    ASSERT_NE(zone, nullptr) << tile;
    EXPECT_TRUE(zone->CompareTag(game::FuelManager::kStationTag));
    const auto* box = zone->GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    const content::TileRoad road(n);
    // The box centre is in the zone's own space and has to be brought to world space before the
    // road can measure it.
    const Vec3 middle = zone->transform().TransformPoint(box->center());
    const float local_x = middle.x - road.startX();
    // The box's z size is taken as its length along the road and its x size as its width across. A
    // zone centred on 1680 may be at most 160 long.
    EXPECT_GE(local_x - box->size().z * 0.5f, 1600.0f) << tile;
    EXPECT_LE(local_x + box->size().z * 0.5f, 1760.0f) << tile;
    EXPECT_NEAR(road.SignedOffset(middle.x, middle.z), 0.0f, 0.2f) << tile;
    EXPECT_GE(box->size().x * 0.5f, content::TileRoad::kHalfWidth) << tile;
    // Standing on the road, not above or under it.
    EXPECT_NEAR(middle.y - box->size().y * 0.5f, road.CentreAt(local_x).y, 0.5f) << tile;
    for (const char* sign : {"/RambuPOM1", "/RambuPOM2"}) {
      GameObject* found = engine.Find(tile + sign);
      ASSERT_NE(found, nullptr) << tile << sign;
      const float x = found->transform().position().x - road.startX();
      EXPECT_TRUE(x >= 1600.0f && x <= 1760.0f) << tile << sign << " at " << x;
    }
    Unload(n);
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
