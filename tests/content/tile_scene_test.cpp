/*
 * Loads real tile scenes into an engine and checks what other systems rely on finding in them:
 * child order, tags, sensor links, barriers, colliders and the road graph. Most tests load a tile,
 * let frames run and then read objects by name, type or child index. Those that go through several
 * tiles unload each before the next, because lookups by type do not tell tiles apart. The crossing
 * and path tests also run the simulation and watch what happens.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/tiles/tile_road.hpp"
#include "content/tiles/tile_scene.hpp"
#include "content/tiles/tile_terrain.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "traffic/ka_manager.hpp"
#include "traffic/train_shuttle.hpp"
#include "drive/scene_loader.hpp"
#include "drive/sensor_manager.hpp"
#include "navigation/nodara.hpp"
#include "platform/engine/scene.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/terrain_collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "tile_world.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

class TileScene : public testing_support::TileWorld {
 protected:
  // Null when the tile's data object is not in the engine, so callers assert before using it.
  platform::Transform* Data(int n) const {
    GameObject* data = engine.Find("Terrain " + std::to_string(n) + " Data");
    return data ? &data->transform() : nullptr;
  }

  // Finds by type, whichever tile it belongs to, so only one tile may be loaded when this is
  // called.
  game::SensorManager* Sensors() const { return engine.FindObjectOfType<game::SensorManager>(); }
};

TEST_F(TileScene, BuildsOverSeveralFramesWithoutErrors) {
  platform::LogCapture log;
  // Starts the load itself instead of calling Load, to be able to look at it while it is still
  // under way.
  auto loading = engine.scenes().LoadAsync("Terrain 3", platform::LoadSceneMode::Additive);
  Step();
  EXPECT_FALSE(loading->isDone()) << "a tile is built over several frames";
  // The bound turns a load that never finishes into a failure instead of a hang.
  for (int i = 0; i < 120 && !loading->isDone(); ++i) Step();
  ASSERT_TRUE(loading->isDone());
  Step(2);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  // The one warning: a tile on its own has no drive controller to choose its signal set by.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("TrafficLightManager 'Lampu Lalu Lintas': no drive controller"));
}

// A renderer with a mesh and no material draws nothing: the object is there but unseen.
TEST_F(TileScene, EveryDrawnPartHasAMaterial) {
  Load(1);
  for (const platform::MeshRenderer* renderer : engine.FindObjectsOfType<platform::MeshRenderer>()) {
    if (!renderer->mesh()) continue;
    EXPECT_NE(renderer->sharedMaterial(), nullptr) << renderer->gameObject().name();
  }
}

TEST_F(TileScene, DataObjectHoldsCraneTeleportsAndCinematicPointsInOrder) {
  Load(5);
  platform::Transform* data = Data(5);
  ASSERT_NE(data, nullptr);
  // Stops the test here if a child is missing, before the reads by index below.
  ASSERT_GE(data->childCount(), 4u);
  EXPECT_EQ(data->GetChild(0)->gameObject().name(), "Crane");
  EXPECT_EQ(data->GetChild(1)->gameObject().name(), "Teleport1");
  EXPECT_EQ(data->GetChild(2)->gameObject().name(), "Teleport2");
  EXPECT_GE(data->GetChild(3)->childCount(), 3u) << "a few cinematic points";
  const content::TileRoad road(5);
  // Teleport 1 at the west entry heading east, teleport 2 at the east entry heading west, both on the road.
  const platform::Transform* east_entry = data->GetChild(1);
  const platform::Transform* west_entry = data->GetChild(2);
  // Tile 5 covers world x 8000 to 10000; each teleport must lie within 200 of its end.
  EXPECT_LT(east_entry->position().x, 8000.0f + 200.0f);
  // A forward x over 0.99 allows about 8 degrees off due east.
  EXPECT_GT(east_entry->forward().x, 0.99f);
  EXPECT_GT(west_entry->position().x, 10000.0f - 200.0f);
  EXPECT_LT(west_entry->forward().x, -0.99f);
  // The cast is needed because a braced list in a range-for must hold a single type, and GetChild
  // gives a non-const pointer here.
  for (const platform::Transform* point : {static_cast<const platform::Transform*>(data->GetChild(0)), east_entry, west_entry}) {
    EXPECT_LT(std::abs(road.SignedOffset(point->position().x, point->position().z)), 4.0f) << point->gameObject().name();
  }
}

TEST_F(TileScene, CinematicPointsStandInTheOpen) {
  // Nothing above a point (land, a building, a roof) and nothing it stands in.
  constexpr float kSky = 500.0f;
  for (int n = 1; n <= 8; ++n) {
    Load(n);
    const platform::Transform* data = Data(n);
    ASSERT_NE(data, nullptr);
    const platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
    // Triggers are ignored: a point may stand inside a zone, but not inside something solid.
    const platform::QueryFilter solid{platform::kAllLayers, platform::QueryTriggers::Ignore};
    for (const platform::Transform* point : data->GetChild(3)->children()) {
      SCOPED_TRACE(point->gameObject().name() + " of tile " + std::to_string(n));
      const Vec3 at = point->position();
      // The ray stops 1 cm short of the point, so a surface at the point's own height does not
      // count as cover.
      EXPECT_FALSE(world.Raycast(at + Vec3(0.0f, kSky, 0.0f), Vec3(0.0f, -1.0f, 0.0f), kSky - 0.01f, solid));
      EXPECT_TRUE(world.OverlapSphere(at, 0.3f, solid).empty());
    }
    engine.scenes().UnloadAsync("Terrain " + std::to_string(n));
    Step(2);
  }
}

TEST_F(TileScene, SensorsLeadToTheNeighbours) {
  Load(4);
  game::SensorManager* sensors = Sensors();
  ASSERT_NE(sensors, nullptr);
  ASSERT_TRUE(sensors->Sensor1 && sensors->Sensor2);
  struct Case {
    GameObject* sensor;
    bool before;
    int id;
    const char* next;
  };
  // Sensor 1 leads back to the tile before, sensor 2 on to the tile after; the flag, the id and
  // the scene name must agree on that.
  for (const Case& c : {Case{sensors->Sensor1, true, 1, "Terrain 3"}, Case{sensors->Sensor2, false, 2, "Terrain 5"}}) {
    SCOPED_TRACE(c.next);
    EXPECT_TRUE(c.sensor->CompareTag("Sensor"));
    auto* loader = c.sensor->GetComponent<game::SceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->before, c.before);
    EXPECT_EQ(loader->sensorID, c.id);
    EXPECT_EQ(loader->nextScene, c.next);
  }
  EXPECT_LT(sensors->Sensor1->transform().position().x, sensors->Sensor2->transform().position().x);
  // A tile in the middle of the route has a neighbour at both ends and so no barrier.
  EXPECT_FALSE(sensors->blocker1);
}

TEST_F(TileScene, FirstAndLastTilesBarTheirOuterEnds) {
  struct Case {
    int tile;
    float barrierX;
  };
  // World x. Tile 8 starts at 14000, so its barrier stands at local x 1850; for tile 1 local and
  // world x are the same.
  for (const Case c : {Case{1, 180.0f}, Case{8, 14000.0f + 1850.0f}}) {
    SCOPED_TRACE(c.tile);
    Load(c.tile);
    game::SensorManager* sensors = Sensors();
    ASSERT_NE(sensors, nullptr);
    ASSERT_TRUE(sensors->blocker1);
    const Vec3 barrier = sensors->blocker1->transform().position();
    EXPECT_FLOAT_EQ(barrier.x, c.barrierX);
    // Across the road, standing on it.
    const content::TileRoad road(c.tile);
    EXPECT_LT(std::abs(road.SignedOffset(barrier.x, barrier.z)), 1.0f);
    EXPECT_NEAR(barrier.y, road.CentreAt(barrier.x - road.startX()).y, 1.0f);
    // The sensor at the closed end has no tile to lead to and must be switched off: the west one
    // on tile 1, the east one on tile 8.
    EXPECT_FALSE((c.tile == 1 ? sensors->Sensor1 : sensors->Sensor2)->activeSelf());
    engine.scenes().UnloadAsync("Terrain " + std::to_string(c.tile));
    Step(2);
  }
}

TEST_F(TileScene, RayDownOntoTheCentreLineHitsTheRoadSurface) {
  Load(6);
  auto& physics = platform::PhysicsWorld::Of(engine);
  const std::vector<Vec3> line = content::RoadCentreLine(6);
  for (std::size_t i = 0; i < line.size(); i += 23) {
    SCOPED_TRACE(line[i].x);
    // Starts 20 above the line and reaches 30 below it, so a gap in the road shows up as a hit on
    // something lower, or as none.
    const auto hit = physics.Raycast(line[i] + Vec3(0.0f, 20.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), 50.0f,
                                     {platform::kDefaultRaycastLayers, platform::QueryTriggers::Ignore});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, line[i].y, 0.05f);
    // rfind with position 0 can match only at the very start, so 0 means the name begins with
    // "Jalan".
    EXPECT_EQ(hit->gameObject()->name().rfind("Jalan", 0), 0u) << hit->gameObject()->name();
  }
}

// The crossing is laid out as the train's KAManager reads it, and a whole cycle of the train
// closes and opens it once each way, the bell ringing and the lamps' sensor on while it is closed.
TEST_F(TileScene, TheTrainOfTileTwoClosesAndOpensItsCrossingOnEachPass) {
  Load(2);
  GameObject* crossing = engine.Find("Perlintasan KA");
  ASSERT_TRUE(crossing);
  platform::Transform& parts = crossing->transform();
  // The parts are read by index below, so their order matters as much as their presence.
  ASSERT_GE(parts.childCount(), 5u);
  EXPECT_TRUE(parts.GetChild(0)->gameObject().CompareTag("KAclose"));
  GameObject& first = parts.GetChild(1)->gameObject();
  GameObject& second = parts.GetChild(2)->gameObject();
  GameObject& sensor = parts.GetChild(3)->gameObject();
  EXPECT_EQ(first.name(), "Palang1");
  EXPECT_EQ(second.name(), "Palang2");
  EXPECT_TRUE(parts.GetChild(4)->gameObject().CompareTag("KAopen"));
  auto* bell = first.GetComponent<platform::AudioSource>();
  ASSERT_TRUE(bell && bell->clip && first.GetComponent<platform::Animator>() && second.GetComponent<platform::Animator>());
  EXPECT_FALSE(sensor.activeSelf());
  GameObject* train = engine.Find("Kereta");
  ASSERT_TRUE(train && train->GetComponent<game::KAManager>());
  const auto* shuttle = train->GetComponent<game::TrainShuttle>();
  ASSERT_TRUE(shuttle);

  // The land under the line is level with the road where the train runs.
  auto& physics = platform::PhysicsWorld::Of(engine);
  // Both probes are 140 out from the crossing, one on each side of the road, and shifted 4 in x.
  for (const float out : {-140.0f, 140.0f}) {
    const Vec3 above = crossing->transform().position() + Vec3(4.0f, 30.0f, out);
    const auto hit = physics.Raycast(above, Vec3(0.0f, -1.0f, 0.0f), 60.0f, {platform::kDefaultRaycastLayers, platform::QueryTriggers::Ignore});
    ASSERT_TRUE(hit.has_value()) << out;
    EXPECT_NEAR(hit->point.y, crossing->transform().position().y - content::TileTerrain::kRoadBed, 0.05f) << out;
  }

  int closings = 0, openings = 0;
  bool closed = false;
  // One whole period at 60 frames a second, plus 60 frames to spare: a period of 40 s would give
  // 2460 frames.
  for (int frame = 0; frame < static_cast<int>(shuttle->Period() * 60.0f) + 60; ++frame) {
    Step();
    // The first barrier's animation state is the reference; sensor, bell and second barrier must
    // change in the very same frame.
    const bool down = first.GetComponent<platform::Animator>()->GetCurrentStateInfo().IsName("KAclose");
    ASSERT_EQ(sensor.activeSelf(), down) << frame;
    ASSERT_EQ(bell->isPlaying(), down) << frame;
    ASSERT_EQ(second.GetComponent<platform::Animator>()->GetCurrentStateInfo().IsName("KAclose"), down) << frame;
    // Counts changes, not frames. Since closed starts as false, the open crossing at the beginning
    // adds nothing.
    if (down != closed) ++(down ? closings : openings);
    closed = down;
  }
  // The train passes twice in a period, once each way.
  EXPECT_EQ(closings, 2);
  EXPECT_EQ(openings, 2);
}

TEST_F(TileScene, RoadGraphFindsAPathBetweenBothEndsEitherWay) {
  Load(2);
  ASSERT_NE(game::Nodara::Current(), nullptr);
  const content::TileRoad road(2);
  // The road runs straight along x at both places, so a plain shift in z puts the point in a lane:
  // +2 eastbound, -2 westbound.
  const Vec3 west = road.CentreAt(60.0f) + Vec3(0.0f, 0.0f, 2.0f);
  const Vec3 east = road.CentreAt(1940.0f) + Vec3(0.0f, 0.0f, -2.0f);
  struct Case {
    Vec3 from, to;
  };
  for (const Case c : {Case{west, east}, Case{east, west}}) {
    game::NdPath answer;
    bool called = false;
    // The answer comes through the callback, possibly some frames later, hence the flag and the
    // stepping below.
    game::Nodara::FindPath(c.from, c.to, [&](const game::NdPath& path) {
      answer = path;
      called = true;
    });
    for (int i = 0; i < 20 && !called; ++i) Step();
    ASSERT_TRUE(called);
    // The path is optional: being called back is not enough, as an empty answer means no way was
    // found.
    ASSERT_TRUE(answer.has_value());
    ASSERT_GE(answer->size(), 50u);
    // The path may begin a little way from the start asked for, but it must end at exactly the
    // requested point.
    EXPECT_LT(glm::distance(answer->front().position, c.from), 25.0f);
    EXPECT_EQ(answer->back().position, c.to);
    // It follows the road: no waypoint strays from it.
    for (const game::NdWaypoint& point : *answer) EXPECT_LT(std::abs(road.SignedOffset(point.position.x, point.position.z)), 2.5f);
  }
}

TEST_F(TileScene, ReloadingATileGivesTheSameLand) {
  Load(7);
  auto* terrain = engine.FindObjectOfType<platform::TerrainCollider>();
  ASSERT_NE(terrain, nullptr);
  const float sample = terrain->HeightAt(40, 20);
  const std::size_t objects = engine.objectCount();
  engine.scenes().UnloadAsync("Terrain 7");
  Step(2);
  Load(7);
  // The first collider went with its scene, so the old pointer must not be used; the new one is
  // looked up afresh.
  terrain = engine.FindObjectOfType<platform::TerrainCollider>();
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->HeightAt(40, 20), sample);
  // An equal count shows that unloading left nothing behind and that reloading added nothing
  // extra.
  EXPECT_EQ(engine.objectCount(), objects);
}

}  // namespace
