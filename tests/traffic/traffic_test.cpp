// Lanes, spawning, the traffic car driver and its faults, on small fixtures of flat ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/kits/simple_car.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "pools/recycler_manager.hpp"
#include "support/headless_engine.hpp"
#include "traffic/car_ai_controller.hpp"
#include "traffic/move_path.hpp"
#include "traffic/traffic_manager.hpp"
#include "traffic/traffic_stats.hpp"

namespace {

using game::CarAIController;
using game::MovePath;
using game::TrafficManager;
using platform::GameObject;
using platform::Vec3;

constexpr int kVehicleLayer = 15;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Traffic : public testing_support::HeadlessEngine {
 protected:
  platform::PhysicsWorld& world() { return platform::PhysicsWorld::Of(engine); }

  void Ground() {
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<platform::BoxCollider>()->SetSize({4000, 1, 4000});
  }

  TrafficManager* Spawner(const std::vector<Vec3>& path, int ways = 2, bool loop = false) {
    GameObject* object = engine.CreateGameObject("Spawner");
    object->SetActive(false);
    auto* manager = object->AddComponent<TrafficManager>();
    manager->numberOfWays = ways;
    manager->loopPath = loop;
    for (std::size_t i = 0; i < path.size(); ++i) manager->CreateWaypoint(path[i], "P" + std::to_string(i));
    manager->DrawCurved(false);
    return manager;
  }

  // A traffic car template of the real kind: tag "Car", layer 15, the simple car model.
  static platform::Template CarTemplate(bool withModel = true) {
    return {"Car", [withModel](platform::Engine& e) {
              GameObject* car = e.CreateGameObject("Car");
              car->SetTag("Car");
              if (withModel) {
                platform::SimpleCar::Build(*car);
              } else {
                car->AddComponent<platform::RigidBody>()->SetMass(1200.0f);
                car->AddComponent<platform::BoxCollider>()->SetSize({1.8f, 1.4f, 4.2f});
              }
              car->SetLayer(kVehicleLayer);
              return car;
            }};
  }

  Orvik::RecyclerManager* Pools(bool withModel = true) {
    std::vector<Orvik::RecycleBin> pools;
    for (int i = 1; i <= 15; ++i) pools.emplace_back("Car" + std::to_string(i), 30, CarTemplate(withModel));
    return engine.CreateGameObject("Pools")->AddComponent<Orvik::RecyclerManager>(std::move(pools));
  }

  GameObject* Player(const Vec3& at) {
    GameObject* player = engine.CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(kVehicleLayer);
    player->transform().SetPosition(at);
    return player;
  }

  std::vector<GameObject*> Cars() {
    std::vector<GameObject*> cars;
    for (GameObject* car : engine.FindGameObjectsWithTag("Car")) {
      if (car->activeInHierarchy() && car->GetComponent<MovePath>()) cars.push_back(car);
    }
    return cars;
  }
};

// A path along +z that turns straight back on itself at its third point.
TEST_F(Traffic, LanesOfAPathThatDoublesBackAreFiniteAndBesideThePath) {
  TrafficManager* manager = Spawner({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 10}, {0, 0, 0}});
  ASSERT_EQ(manager->points.size(), 2u);
  for (const auto& lane : manager->points) {
    for (const Vec3& p : lane) {
      EXPECT_TRUE(Finite(p));
      EXPECT_NEAR(std::abs(p.x), 2.0f, 1e-4f);  // never collapsed onto the path
    }
  }
}

TEST_F(Traffic, LanesFollowTheSpacingAndTheSlope) {
  TrafficManager* flat = Spawner({{0, 0, 0}, {0, 0, 10}});
  EXPECT_EQ(flat->getPointsTotal(0), 4);
  EXPECT_NEAR(flat->points[0][1].x, -2.0f, 1e-5f);
  EXPECT_NEAR(flat->points[1][1].x, 2.0f, 1e-5f);
  EXPECT_EQ(flat->points[0][0], flat->points[0][1]);
  TrafficManager* slope = Spawner({{0, 0, 0}, {0, 1, 10}});
  EXPECT_NEAR(slope->points[0][1].x, -1.990f, 1e-3f);
  EXPECT_NEAR(slope->points[0][1].y, -0.199f, 1e-3f);
}

TEST_F(Traffic, ThreeLanesBuildTheDefinedLanesAndLeaveNoneAtTheOrigin) {
  TrafficManager* manager = Spawner({{100, 0, 0}, {100, 0, 10}, {100, 0, 20}}, 3);
  EXPECT_EQ(manager->builtLanes(), 3);
  for (int w = 0; w < manager->builtLanes(); ++w) {
    for (const Vec3& p : manager->points[static_cast<std::size_t>(w)]) EXPECT_GT(std::abs(p.x), 90.0f) << w;
  }
}

TEST_F(Traffic, LookDirectionIsNeverZeroAtTheRepeatedEnds) {
  TrafficManager* open = Spawner({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  EXPECT_GT(platform::math::Magnitude(open->LookDirection(0, 1, false)), 1.0f);  // j = 1 going backward
  TrafficManager* loop = Spawner({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 2, true);
  const Vec3 wrap = loop->LookDirection(0, 3, true);  // j = N going forward on a loop: towards point 1
  EXPECT_GT(platform::math::Magnitude(wrap), 1.0f);
}

TEST_F(Traffic, SignedAngleIsPositiveToTheRight) {
  EXPECT_NEAR(CarAIController::AngleSigned({0, 0, 1}, {10, 0, 10}, {0, 1, 0}), 45.0f, 1e-4f);
}

// A straight road along +x with the player at its west end.
class TrafficOnARoad : public Traffic {
 protected:
  void SetUp() override {
    Ground();
    Pools();
    player = Player({0, 0, 40});
    std::vector<Vec3> path;
    for (int i = 0; i <= 60; ++i) path.push_back({-600.0f + 20.0f * static_cast<float>(i), 0.1f, 0});
    manager = Spawner(path);
  }
  // A car given a driver on lane 0 of the spawner's path, placed at `at`.
  CarAIController* CarInLaneZero(GameObject* car, const Vec3& at) {
    auto* path = car->AddComponent<MovePath>();
    auto* driver = car->AddComponent<CarAIController>();
    driver->Bind(*path);
    path->trafficManager = manager;
    path->InitStartPosition(0, 30, false, true);
    car->transform().SetPosition(at);
    return driver;
  }

  GameObject* player = nullptr;
  TrafficManager* manager = nullptr;
};

TEST_F(TrafficOnARoad, CarsAppearWithin300FacingAlongTheirLanesThenOnlyInTheRing) {
  manager->gameObject().SetActive(true);
  Step(2);
  const auto first = Cars();
  ASSERT_FALSE(first.empty());
  for (GameObject* car : first) {
    const Vec3 at = car->transform().position();
    // The first pass fills within 300; the first periodic pass follows at once in the ring.
    EXPECT_LT(platform::math::Distance(at, player->transform().position()), 400.0f);
    const MovePath* path = car->GetComponent<MovePath>();
    const float way = path->forward ? 1.0f : -1.0f;
    EXPECT_GT(car->transform().forward().x * way, 0.99f);  // along the lane, its own way
    EXPECT_EQ(path->forward, path->w == 0);  // keeping left: lane 0 forward
  }
  std::vector<std::uint64_t> seen;
  for (GameObject* car : first) seen.push_back(car->instanceId());
  // The player moves on; every later car comes into being in the ring, out of sight.
  player->transform().SetPosition({-300, 0, 40});
  int later = 0;
  for (int frame = 0; frame < 60 * 9; ++frame) {
    Step(1);
    for (GameObject* car : Cars()) {
      if (std::find(seen.begin(), seen.end(), car->instanceId()) != seen.end()) continue;
      seen.push_back(car->instanceId());
      ++later;
      const float d = platform::math::Distance(car->transform().position(), player->transform().position());
      EXPECT_GT(d, 299.0f);
      EXPECT_LT(d, 401.0f);
    }
  }
  EXPECT_GT(later, 0);
}

// A car put on or just past a red light's blocker would not see it and would drive on against
// the red; a blocker switched off (its light green) holds nothing back.
TEST_F(TrafficOnARoad, NoCarIsPutAtARedLightsBlocker) {
  const auto blocker = [&](const Vec3& at, bool red) {
    GameObject* merah = engine.CreateGameObject("Merah");
    merah->SetTag("LampuMerah");
    merah->transform().SetPosition(at);
    auto* box = merah->AddComponent<platform::BoxCollider>();
    box->SetSize({4, 3, 1});
    box->SetIsTrigger(true);
    merah->SetActive(red);
  };
  blocker({0, 1, -2}, true);     // on lane 1's point 30
  blocker({40, 1, -2}, false);   // on its point 32
  manager->gameObject().SetActive(true);
  Step(2);
  bool green_filled = false;
  for (GameObject* car : Cars()) {
    if (car->GetComponent<MovePath>()->w != 1) continue;
    const Vec3 at = car->transform().position();
    EXPECT_GT(platform::math::Distance(at, Vec3(0, at.y, -2)), 10.0f);
    green_filled |= platform::math::Distance(at, Vec3(40, at.y, -2)) < 1.0f;
  }
  EXPECT_TRUE(green_filled);
}

TEST_F(TrafficOnARoad, KeepRightRunsTheLanesTheOtherWay) {
  EXPECT_TRUE(manager->LaneForward(0));  // no drive controller: keep left
  EXPECT_FALSE(manager->LaneForward(1));
}

struct StopCase {
  const char* what;
  float gap;
  bool stops;
};

// A car of the spawner standing in lane 0 and the player's vehicle (a body, standing) ahead.
TEST_F(TrafficOnARoad, CarStopsBehindTheStandingPlayerAt4_9AndNotAt5_1) {
  for (const StopCase& c : {StopCase{"4.9", 4.9f, true}, StopCase{"5.1", 5.1f, false}}) {
    SCOPED_TRACE(c.what);
    GameObject* car = CarTemplate().build(engine);
    CarAIController* driver = CarInLaneZero(car, {0, 0, 2});
    car->transform().SetRotation(platform::math::LookRotation({1, 0, 0}));
    GameObject* bus = engine.CreateGameObject("Bus");
    bus->SetTag("Player");
    // The probe starts half the car's length ahead; the bus's back face is `gap` further on.
    bus->transform().SetPosition({2.1f + c.gap + 5.0f, 0.5f, 2});
    bus->transform().SetRotation(platform::math::LookRotation({1, 0, 0}));
    bus->AddComponent<platform::RigidBody>()->SetIsKinematic(true);
    bus->AddComponent<platform::BoxCollider>()->SetSize({2.5f, 3, 10});
    Step(3);
    car->GetComponent<platform::RigidBody>()->SetVelocity(Vec3(0.0f));  // both stand
    driver->PushRay();
    EXPECT_EQ(driver->tempStop, c.stops);
    engine.Destroy(car);
    engine.Destroy(bus);
    Step(1);
  }
}

TEST_F(TrafficOnARoad, TaggedObstacleWithoutABodyCountsAsStandingStill) {
  GameObject* car = CarTemplate().build(engine);
  CarAIController* driver = CarInLaneZero(car, {0, 0, 2});
  car->transform().SetRotation(platform::math::LookRotation({1, 0, 0}));
  GameObject* wreck = engine.CreateGameObject("Wreck");
  wreck->SetTag("Car");
  wreck->transform().SetPosition({12, 0.5f, 2});
  wreck->AddComponent<platform::BoxCollider>()->SetSize({2, 3, 4});
  Step(3);
  car->GetComponent<platform::RigidBody>()->SetVelocity({5, 0, 0});
  driver->PushRay();
  EXPECT_TRUE(driver->tempStop);
}

// The probes look past the ground: a car standing just over a crest (the ridge's triangles
// cross the probes' height before it) still stops the car behind.
TEST_F(TrafficOnARoad, CarStopsForACarStandingPastACrest) {
  GameObject* car = CarTemplate().build(engine);
  CarInLaneZero(car, {0, 0, 2});
  CarAIController* driver = car->GetComponent<CarAIController>();
  car->transform().SetRotation(platform::math::LookRotation({1, 0, 0}));
  GameObject* ridge = engine.CreateGameObject("Ridge");
  ridge->AddComponent<platform::MeshCollider>()->SetMesh(
      {{5, 0, -3}, {5, 0, 7}, {7, 2.5f, -3}, {7, 2.5f, 7}, {9, 0, -3}, {9, 0, 7}}, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4});
  GameObject* stopped = CarTemplate().build(engine);
  stopped->transform().SetPosition({12, 0, 2});
  stopped->transform().SetRotation(platform::math::LookRotation({1, 0, 0}));
  Step(3);
  car->GetComponent<platform::RigidBody>()->SetVelocity({5, 0, 0});
  stopped->GetComponent<platform::RigidBody>()->SetVelocity(Vec3(0.0f));
  driver->PushRay();
  EXPECT_TRUE(driver->tempStop);
}

TEST_F(TrafficOnARoad, SpeedCapLeavesTheFallAlone) {
  GameObject* car = CarTemplate().build(engine);
  CarAIController* driver = CarInLaneZero(car, {0, 20, 2});
  Step(1);
  auto* body = car->GetComponent<platform::RigidBody>();
  body->SetVelocity({10, -6, 0});
  driver->curMoveSpeed = 0.0f;
  driver->tempStop = true;
  driver->Drive();
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body->velocity().y, -6.0f, 1e-4f);
}

TEST_F(TrafficOnARoad, CarWithoutACarModelDrivesOnWithoutSteeringOrOverturning) {
  GameObject* car = CarTemplate(false).build(engine);
  CarAIController* driver = CarInLaneZero(car, {0, 0.8f, 2});
  Step(120);
  EXPECT_FALSE(driver->givenBack());  // no wheels to count: never "overturned"
}

TEST_F(TrafficOnARoad, CarHandedBackAndOutInOneFrameDrivesWithItsNewFollower) {
  manager->gameObject().SetActive(true);
  Step(2);
  GameObject* car = Cars().front();
  MovePath* old_path = car->GetComponent<MovePath>();
  Orvik::ObjectPoolingExtentions::Recycle(car);
  // Handed out again in the same frame: the old follower is only marked for removal.
  const std::string label = Orvik::RecyclerManager::GetRecycleBin(car)->Label();
  GameObject* again = Orvik::RecyclerManager::Spawn(engine, label, {0, 0.1f, -2}, platform::math::Identity());
  ASSERT_EQ(again, car);  // last in, first out
  auto* path = car->AddComponent<MovePath>();
  auto* driver = car->AddComponent<CarAIController>();
  driver->Bind(*path);
  EXPECT_EQ(driver->movePath.get(), path);
  EXPECT_NE(driver->movePath.get(), old_path);
}

struct GiveBackCase {
  const char* what;
  game::GiveBackReason reason;
  int startPoint;    // lane point the follower starts from (lane 0, forward)
  Vec3 at;           // where the car stands
  float yaw;         // its heading (90: along +x)
  float roll;        // 180: on its roof
  bool wall;         // a plain wall just ahead
  bool redLight;     // a red-light blocker just ahead: held, so the stuck timer does not run
                     // (the other reasons still must)
  Vec3 playerAt;
};

// Each reason gives the car back to the pool that handed it out, and is counted under its name.
TEST_F(TrafficOnARoad, EveryGiveBackReasonReturnsTheCarToItsOwnPool) {
  const GiveBackCase cases[] = {
      {"far", game::GiveBackReason::Far, 30, {0, 0.1f, 2}, 90, 0, false, false, {600, 0, 40}},
      {"stuck", game::GiveBackReason::Stuck, 30, {0, 0.1f, 2}, 90, 0, true, false, {0, 0, 40}},
      {"off course", game::GiveBackReason::OffCourse, 30, {0, 0.1f, 2}, -90, 0, false, true, {0, 0, 40}},
      {"pushed out of its lane", game::GiveBackReason::OffCourse, 30, {0, 0.1f, 6}, 90, 0, false, true, {0, 0, 40}},
      {"overturned", game::GiveBackReason::Overturned, 30, {0, 1.5f, 2}, 90, 180, false, false, {0, 0, 40}},
      {"lane end", game::GiveBackReason::LaneEnd, 60, {600, 0.1f, 2}, 90, 0, false, false, {600, 0, 40}},
  };
  for (const GiveBackCase& c : cases) {
    SCOPED_TRACE(c.what);
    player->transform().SetPosition(c.playerAt);
    GameObject* wall = nullptr;
    if (c.wall) {
      wall = engine.CreateGameObject("Wall");
      wall->transform().SetPosition(c.at + Vec3(4.0f, 1.0f, 0.0f));
      wall->AddComponent<platform::BoxCollider>()->SetSize({1, 3, 6});
    }
    if (c.redLight) {
      wall = engine.CreateGameObject("Merah");
      wall->SetTag("LampuMerah");
      const float yaw = c.yaw * 3.14159265f / 180.0f;
      wall->transform().SetPosition(c.at + Vec3(8.0f * std::sin(yaw), 1.0f, 8.0f * std::cos(yaw)));
      auto* blocker = wall->AddComponent<platform::BoxCollider>();
      blocker->SetSize({1, 3, 6});
      blocker->SetIsTrigger(true);
    }
    GameObject* car = Orvik::RecyclerManager::Spawn(engine, "Car4", c.at, platform::math::Euler(0, c.yaw, c.roll));
    ASSERT_TRUE(car);
    Orvik::RecycleBin* pool = Orvik::RecyclerManager::GetRecycleBin(car);
    const std::size_t idle = pool->IdleCount();
    auto* path = car->AddComponent<MovePath>();
    auto* driver = car->AddComponent<CarAIController>();
    driver->Bind(*path);
    TrafficManager::CarInitialize(*driver);
    path->trafficManager = manager;
    path->InitStartPosition(0, c.startPoint, false, true);
    const auto before = game::TrafficStats::Of(engine).returned;
    int frames = 0;
    for (; frames < 60 * 8 && car->activeSelf(); ++frames) Step(1);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(pool->IdleCount(), idle + 1);
    const auto after = game::TrafficStats::Of(engine).returned;
    for (int r = 0; r < game::kGiveBackReasonCount; ++r) {
      EXPECT_EQ(after[r] - before[r], r == static_cast<int>(c.reason) ? 1 : 0) << game::GiveBackReasonName(static_cast<game::GiveBackReason>(r));
    }
    if (wall) engine.Destroy(wall);
    Step(1);
  }
}

TEST_F(TrafficOnARoad, CarStopsBehindAStandingCarOfItsLaneButNotOfAnother) {
  for (int lane : {0, 1}) {
    SCOPED_TRACE(lane);
    GameObject* ahead = Orvik::RecyclerManager::Spawn(engine, "Car2", {11, 0.1f, 2}, platform::math::Euler(0, 90, 0));
    auto* ahead_path = ahead->AddComponent<MovePath>();
    ahead_path->w = lane;
    GameObject* car = Orvik::RecyclerManager::Spawn(engine, "Car3", {0, 0.1f, 2}, platform::math::Euler(0, 90, 0));
    auto* path = car->AddComponent<MovePath>();
    auto* driver = car->AddComponent<CarAIController>();
    driver->Bind(*path);
    path->trafficManager = manager;
    path->InitStartPosition(0, 30, false, true);
    Step(3);
    car->GetComponent<platform::RigidBody>()->SetVelocity({6, 0, 0});
    ahead->GetComponent<platform::RigidBody>()->SetVelocity(Vec3(0.0f));
    driver->tempStop = false;
    driver->PushRay();
    EXPECT_EQ(driver->tempStop, lane == 0);  // another lane's car leaves the decision as it was
    Orvik::ObjectPoolingExtentions::Recycle(car);
    Orvik::ObjectPoolingExtentions::Recycle(ahead);
    Step(1);
  }
}

}  // namespace
