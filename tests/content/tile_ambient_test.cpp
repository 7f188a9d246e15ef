/*
 * Loads tiles one at a time and inspects the objects they bring, turning world x into tile-local x
 * by taking off the road's start. Props of the ambient group must keep their distance from the
 * centre line, the kept stretches and the junctions, and there must be enough of each kind. The
 * street lamps are held to the city stretch and to the same junction positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ambient/flag_animated_mesh.hpp"
#include "ambient/idle_anim_controller.hpp"
#include "ambient/lampu_jalan.hpp"
#include "ambient/waypoint_walkers.hpp"
#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_scene.hpp"
#include "platform/engine/scene.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "platform/log/log.hpp"
#include "platform/render/light.hpp"
#include "tile_world.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

// Stretches of tile-local x kept for other features, both sides of the road.
struct Kept {
  float from, to;
  const char* what;
};
// Both ends belong to a stretch: a prop at x 450 fails, one at 451 passes.
constexpr Kept kKept[] = {{250, 450, "level crossing"}, {600, 780, "stop"},   {1220, 1400, "stop"},
                          {1450, 1560, "cargo yard"},   {1600, 1760, "fuel"}, {1800, 1980, "ferry"}};
constexpr float kJunctions[] = {940.0f, 1060.0f};

using TileAmbient = testing_support::TileWorld;

TEST_F(TileAmbient, EveryTileHasItsLifeClearOfTheRoadAndTheKeptStretches) {
  for (const int n : {1, 4, 8}) {
    // Set up before the load, so that what the tile logs while it is built is counted too; each
    // tile gets a fresh capture.
    platform::LogCapture log;
    Load(n);
    const content::TileRoad road(n);
    GameObject* group = engine.Find("Ambient");
    ASSERT_NE(group, nullptr) << "tile " << n;
    int animals = 0, walkers = 0, flags = 0, people = 0;
    for (platform::Transform* child : group->transform().children()) {
      GameObject& prop = child->gameObject();
      // Waypoint holders are left out of both the clearance checks and the counts.
      if (prop.GetComponent<platform::WaypointsHolder>()) continue;
      const Vec3 p = prop.transform().position();
      const float x = p.x - road.startX();
      const float off = std::abs(road.SignedOffset(p.x, p.z));
      EXPECT_GE(off, 12.0f - 0.01f) << prop.name() << " in tile " << n << " at x " << x;
      for (const Kept& k : kKept) EXPECT_FALSE(x >= k.from && x <= k.to) << prop.name() << " on the " << k.what << " at x " << x;
      for (const float j : kJunctions) EXPECT_GT(std::abs(x - j), 20.0f) << prop.name() << " at a junction, x " << x;
      // The counts are independent, not exclusive: an animal that also walks waypoints adds to
      // animals and to walkers.
      if (prop.GetComponent<game::CattleController>() || prop.GetComponent<game::GoatController>() ||
          prop.GetComponent<game::ChickenController>())
        ++animals;
      if (prop.GetComponent<game::PeopleController>()) ++people;
      if (prop.GetComponent<game::WaypointWalker>()) ++walkers;
      if (prop.GetComponentInChildren<game::FlagAnimatedMesh>()) ++flags;
    }
    EXPECT_GE(animals, 10) << "tile " << n;
    EXPECT_GE(people, 6) << "tile " << n;
    EXPECT_GE(walkers, 3) << "a cow and two cyclists, tile " << n;
    EXPECT_GE(flags, 2) << "tile " << n;
    // A tile loaded without a drive scene warns once that its signals run keep-left; nothing else.
    std::size_t warnings = 0;
    for (const platform::LogEntry& entry : log.entries()) {
      // Adds 1 for a warning that does not mention TrafficLightManager, 0 for any other entry.
      warnings += entry.level == platform::LogLevel::Warning && entry.text.find("TrafficLightManager") == std::string::npos;
    }
    EXPECT_EQ(warnings, 0u) << "tile " << n;
    // The group is looked up by name alone, so this tile must be gone before the next one is
    // searched.
    engine.scenes().UnloadAsync("Terrain " + std::to_string(n));
    Step(3);
  }
}

TEST_F(TileAmbient, StreetLampsLineTheCityKerbsClearOfTheJunctions) {
  Load(2);
  const content::TileRoad road(2);
  GameObject* lamps = engine.Find("LampuJalan");
  ASSERT_NE(lamps, nullptr);
  const auto* control = lamps->GetComponent<game::LampuJalan>();
  ASSERT_NE(control, nullptr);
  EXPECT_GE(control->lights.size(), 12u);
  for (const auto& light : control->lights) {
    ASSERT_TRUE(light);
    const float x = light->transform().position().x - road.startX();
    EXPECT_GE(x, content::TileRoad::kCityStart);
    EXPECT_LE(x, content::TileRoad::kCityEnd);
    // A lamp exactly 20 from a junction passes, at x 920 for instance; the props above must be
    // farther than that.
    for (const float j : kJunctions) EXPECT_GE(std::abs(x - j), 20.0f) << "x " << x;
    EXPECT_TRUE(light->detail) << "casting light is a graphics-level choice";
  }
}

}  // namespace
