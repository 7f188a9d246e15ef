#include <gtest/gtest.h>

#include <string>

#include "content/tiles/tile_fuel_station.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_scene.hpp"
#include "controls/fuel_manager.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

class FuelStation : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    platform::PlayerPrefs::InstallMemoryStore();
    content::RegisterTileScenes(engine);
    engine.scenes().Register("Base", platform::BuildAtOnce([](platform::SceneBuild&) {}));
    engine.scenes().LoadAsync("Base");
    Step();
  }
  void TearDown() override { platform::PlayerPrefs::InstallMemoryStore(); }

  void Load(int n) {
    auto loading = engine.scenes().LoadAsync("Terrain " + std::to_string(n), platform::LoadSceneMode::Additive);
    for (int i = 0; i < 120 && !loading->isDone(); ++i) Step();
    ASSERT_TRUE(loading->isDone());
    Step(2);
  }
  void Unload(int n) {
    auto unloading = engine.scenes().UnloadAsync("Terrain " + std::to_string(n));
    for (int i = 0; i < 60 && !unloading->isDone(); ++i) Step();
  }
};

// Every tile has its station in the fuel stretch, its zone across the whole road there, so that
// a vehicle in either lane stands in it.
TEST_F(FuelStation, EveryTileHasAStationWhoseZoneCoversTheRoadInTheFuelStretch) {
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
    const Vec3 middle = zone->transform().TransformPoint(box->center());
    const float local_x = middle.x - road.startX();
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
