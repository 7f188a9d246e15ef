#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navigation/camera_minimap.hpp"
#include "navigation/graph_scene.hpp"
#include "navigation/nodara_gps.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/render/line_renderer.hpp"
#include "support/headless_engine.hpp"

namespace navigation_test {
namespace {

using platform::GameObject;
using platform::Vec3;

constexpr const char* kNotFound = "Path to target position not found!";

// A GPS on its own object with its line, a vehicle tagged "Player" and the eight spawn points the
// drive controller would hand it, the destination stored as the route map stores it.
class NodaraGPSTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override { platform::PlayerPrefs::InstallMemoryStore(); }
  void TearDown() override { platform::PlayerPrefs::InstallMemoryStore(); }

  game::NodaraGPS* MakeGps(const char* destination, const Vec3& vehicleAt, const Vec3& spawnAt) {
    platform::PlayerPrefs::SetString("Destination", destination);
    vehicle = engine.CreateGameObject("Vehicle");
    vehicle->SetTag("Player");
    vehicle->transform().SetPosition(vehicleAt);
    GameObject* object = engine.CreateGameObject("GPS");
    line = object->AddComponent<platform::LineRenderer>();
    auto* gps = object->AddComponent<game::NodaraGPS>();
    platform::Ref<GameObject>* spawns[8] = {&gps->Spawn1, &gps->Spawn2, &gps->Spawn3, &gps->Spawn4,
                                            &gps->Spawn5, &gps->Spawn6, &gps->Spawn7, &gps->Spawn8};
    for (int slot = 1; slot <= 8; ++slot) {
      GameObject* point = engine.CreateGameObject("Spawn" + std::to_string(slot));
      point->transform().SetPosition(slot == 4 ? spawnAt : Vec3(1000.0f * static_cast<float>(slot), 0.0f, 500.0f));
      *spawns[slot - 1] = point;
    }
    return gps;
  }

  GameObject* vehicle = nullptr;
  platform::LineRenderer* line = nullptr;
};

// A search that takes many frames (one expansion a frame over a long line) while the GPS keeps
// running: its one request waits to be answered instead of a new one joining the queue each frame.
TEST_F(NodaraGPSTest, KeepsOneRequestOutWhileASearchSpansManyFrames) {
  constexpr int kNodes = 40;
  game::Nodara* graph = BuildLine(engine, kNodes, 1);
  game::NodaraGPS* gps = MakeGps("Empat", {0, 0, 0}, {390, 0, 0});
  auto held = [graph] { return graph->waitingJobs() + (graph->hasActiveJob() ? 1u : 0u); };
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    EXPECT_EQ(held(), 1u) << "frame " << frame;
    EXPECT_EQ(gps->requestsMade(), 1u);
  }
  EXPECT_TRUE(graph->hasActiveJob());
  EXPECT_TRUE(gps->requestOutstanding());
  EXPECT_FALSE(gps->waypoints.has_value());

  ASSERT_TRUE([&] {
    for (int i = 0; i < 2 * kNodes && !gps->waypoints; ++i) Step();
    return gps->waypoints.has_value();
  }());
  EXPECT_FALSE(gps->requestOutstanding());
  // Answered, the vehicle standing still: nothing new to ask.
  Step(5);
  EXPECT_EQ(gps->requestsMade(), 1u);
  EXPECT_EQ(held(), 0u);
  // Moved, it asks again, once.
  vehicle->transform().SetPosition({gps->reaskDistance + 1.0f, 0, 0});
  Step(3);
  EXPECT_EQ(gps->requestsMade(), 2u);
  EXPECT_LE(held(), 1u);
}

// Empat: the line ends at the fourth spawn point. It starts at the vehicle, wherever the vehicle
// has gone since the answer, and runs through the nodes after the start node.
TEST_F(NodaraGPSTest, LineStartsAtTheVehicleAndEndsAtTheDestination) {
  BuildLine(engine, 4);
  game::NodaraGPS* gps = MakeGps("Empat", {-3, 0, 1}, {33, 1, 2});
  Step(2);
  ASSERT_TRUE(gps->waypoints.has_value());
  const float lift = gps->lineLift;
  EXPECT_EQ(line->positions, (std::vector<Vec3>{{-3, lift, 1}, {10, lift, 0}, {20, lift, 0}, {30, lift, 0},
                                                {33, lift, 2}, {33, lift, 2}}));
  // Moved less than the asking distance: the same answer, drawn from where the vehicle is now.
  vehicle->transform().SetPosition({-2, 0, 1.5f});
  Step();
  ASSERT_EQ(gps->requestsMade(), 1u);
  EXPECT_EQ(line->positions.front(), Vec3(-2, lift, 1.5f));
  EXPECT_EQ(line->positions[1], Vec3(10, lift, 0));
}

// An answer of two waypoints (start node and target) gives vehicle, target, spawn point.
TEST_F(NodaraGPSTest, TwoWaypointAnswerGivesAThreePointLine) {
  BuildLine(engine, 1);
  game::NodaraGPS* gps = MakeGps("Empat", {-1, 0, 0}, {4, 0, 0});
  Step(2);
  ASSERT_TRUE(gps->waypoints.has_value());
  EXPECT_EQ(gps->waypoints->size(), 2u);
  EXPECT_EQ(line->positions.size(), 3u);
  EXPECT_EQ(line->positions.back(), Vec3(4, gps->lineLift, 0));
}

// A destination tiles away: this tile's road ends before it, and so does the line.
TEST_F(NodaraGPSTest, DestinationBeyondTheGraphEndsTheLineAtItsLastNode) {
  BuildLine(engine, 4);
  game::NodaraGPS* gps = MakeGps("Empat", {0, 0, 0}, {3000, 0, 0});
  Step(2);
  ASSERT_FALSE(line->positions.empty());
  EXPECT_EQ(line->positions.back(), Vec3(30, gps->lineLift, 0));
}

TEST_F(NodaraGPSTest, WithoutADestinationNothingIsAskedOrDrawn) {
  for (const char* destination : {"", "Sembilan", "empat"}) {
    platform::Engine local;
    BuildLine(local, 4);
    platform::PlayerPrefs::SetString("Destination", destination);
    GameObject* car = local.CreateGameObject("Vehicle");
    car->SetTag("Player");
    GameObject* object = local.CreateGameObject("GPS");
    auto* drawn = object->AddComponent<platform::LineRenderer>();
    auto* gps = object->AddComponent<game::NodaraGPS>();
    gps->Spawn4 = local.CreateGameObject("Spawn4");
    for (int i = 0; i < 5; ++i) local.Frame(kFrame);
    EXPECT_FALSE(gps->finishPoint) << '"' << destination << '"';
    EXPECT_EQ(gps->requestsMade(), 0u) << '"' << destination << '"';
    EXPECT_TRUE(drawn->positions.empty());
  }
}

// No way between the vehicle's node and the destination's: logged when the answer turns to "not
// found", not on every answer while it lasts; the line keeps the last way found.
TEST_F(NodaraGPSTest, NotFoundIsLoggedWhenItBeginsAndTheLineKeepsTheLastWay) {
  // Two islands: 0-1 and 2-3.
  BuildGraphObject(engine, {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {2, {100, 0, 0}}, {3, {110, 0, 0}}}, {{0, 1}, {2, 3}});
  game::NodaraGPS* gps = MakeGps("Empat", {0, 0, 0}, {12, 0, 0});
  platform::LogCapture log;
  Step(2);
  ASSERT_TRUE(gps->waypoints.has_value());
  const std::vector<Vec3> found = line->positions;

  for (float x : {100.0f, 103.0f, 106.0f, 109.0f}) {
    vehicle->transform().SetPosition({x, 0, 0});
    Step(2);
  }
  EXPECT_EQ(gps->requestsMade(), 5u);
  EXPECT_EQ(log.Count(platform::LogLevel::Info, kNotFound), 1u);
  ASSERT_TRUE(gps->waypoints.has_value());
  EXPECT_EQ(line->positions.size(), found.size());
  EXPECT_EQ(line->positions.front(), Vec3(109, gps->lineLift, 0)) << "the kept way is drawn from the vehicle";

  // Found again, then lost again: a second line.
  vehicle->transform().SetPosition({1, 0, 0});
  Step(2);
  vehicle->transform().SetPosition({104, 0, 0});
  Step(2);
  EXPECT_EQ(log.Count(platform::LogLevel::Info, kNotFound), 2u);
}

// A tile change: the old graph answers what it held with nothing as it goes; that is no "not
// found", and the new graph is asked at once.
TEST_F(NodaraGPSTest, AGraphThatGoesIsNoNotFoundAndTheNewGraphIsAsked) {
  game::Nodara* old = BuildLine(engine, 40, 1);
  game::NodaraGPS* gps = MakeGps("Empat", {0, 0, 0}, {390, 0, 0});
  platform::LogCapture log;
  Step(3);
  ASSERT_TRUE(gps->requestOutstanding());
  BuildLine(engine, 4);
  engine.Destroy(&old->gameObject());
  Step(3);
  EXPECT_EQ(log.Count(platform::LogLevel::Info, kNotFound), 0u);
  EXPECT_EQ(gps->requestsMade(), 2u);
  EXPECT_TRUE(gps->waypoints.has_value());
}

TEST(CameraMinimap, SitsAboveTheVehicleAndTurnsWithItsHeadingOnly) {
  struct Case {
    Vec3 at;
    Vec3 euler;  // the vehicle's
    Vec3 camera;
    float yaw;
  };
  const std::vector<Case> cases{
      {{100, 2, 50}, {0, 90, 0}, {105, 32, 50}, 90.0f},
      {{0, 0, 0}, {0, -90, 0}, {5, 30, 0}, -90.0f},
      {{10, 5, 10}, {8, 30, 4}, {15, 35, 10}, 30.0f},  // pitched and rolled on a slope
  };
  for (const Case& c : cases) {
    platform::Engine engine;
    GameObject* car = engine.CreateGameObject("Vehicle");
    car->SetTag("Player");
    car->transform().SetPositionAndRotation(c.at, platform::math::Euler(c.euler));
    GameObject* eye = engine.CreateGameObject("CameraMinimap");
    eye->AddComponent<game::CameraMinimap>();
    engine.Frame(1.0f / 60.0f);
    const Vec3 p = eye->transform().position();
    EXPECT_NEAR(p.x, c.camera.x, 1e-3f);
    EXPECT_NEAR(p.y, c.camera.y, 1e-3f);
    EXPECT_NEAR(p.z, c.camera.z, 1e-3f);
    EXPECT_LT(platform::math::Angle(eye->transform().rotation(), platform::math::Euler(55.0f, c.yaw, 0.0f)), 0.05f);
  }
}

TEST(Arrow, TurnsHalfRoundWhenItStarts) {
  platform::Engine engine;
  GameObject* marker = engine.CreateGameObject("Arrow");
  marker->transform().SetRotation(platform::math::Euler(0.0f, 30.0f, 0.0f));
  marker->AddComponent<game::Arrow>();
  engine.Frame(1.0f / 60.0f);
  EXPECT_LT(platform::math::Angle(marker->transform().rotation(), platform::math::Euler(0.0f, 210.0f, 0.0f)), 0.05f);
}

}  // namespace
}  // namespace navigation_test
