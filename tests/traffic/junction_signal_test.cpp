// Junction signals: the four-way and three-way cycles, the frame that crosses a phase's end, the
// signal set chosen for the lane side, and traffic cars at the tile's own signals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tiles/tile_junctions.hpp"
#include "content/tiles/tile_road.hpp"
#include "drive/drive_fixture.hpp"
#include "platform/kits/simple_car.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/material.hpp"
#include "pools/recycler_manager.hpp"
#include "support/headless_engine.hpp"
#include "traffic/car_ai_controller.hpp"
#include "traffic/move_path.hpp"
#include "traffic/perempatan.hpp"
#include "traffic/pertigaan.hpp"
#include "traffic/traffic_light_manager.hpp"
#include "traffic/traffic_manager.hpp"

namespace {

using game::Perempatan;
using game::Pertigaan;
using platform::GameObject;
using platform::Vec3;

class JunctionSignal : public testing_support::HeadlessEngine {
 protected:
  // The red and green objects of `approaches` approaches, all switched on.
  std::vector<GameObject*> Lamps(int approaches) {
    std::vector<GameObject*> lamps;
    for (int k = 1; k <= approaches; ++k) {
      lamps.push_back(engine.CreateGameObject("Merah" + std::to_string(k)));
      lamps.push_back(engine.CreateGameObject("Hijau" + std::to_string(k)));
    }
    return lamps;
  }

  Perempatan* FourWay() {
    lamps_ = Lamps(4);
    auto* signal = engine.CreateGameObject("Perempatan")->AddComponent<Perempatan>();
    signal->Merah1 = lamps_[0], signal->Hijau1 = lamps_[1], signal->Merah2 = lamps_[2], signal->Hijau2 = lamps_[3];
    signal->Merah3 = lamps_[4], signal->Hijau3 = lamps_[5], signal->Merah4 = lamps_[6], signal->Hijau4 = lamps_[7];
    return signal;
  }

  Pertigaan* ThreeWay() {
    lamps_ = Lamps(3);
    auto* signal = engine.CreateGameObject("Pertigaan")->AddComponent<Pertigaan>();
    signal->Merah1 = lamps_[0], signal->Hijau1 = lamps_[1], signal->Merah2 = lamps_[2], signal->Hijau2 = lamps_[3];
    signal->Merah3 = lamps_[4], signal->Hijau3 = lamps_[5];
    return signal;
  }

  // The approach that shows green (0: none); every approach shows exactly one of its two lamps,
  // and no two show green.
  int Green() const {
    int green = 0, greens = 0;
    for (std::size_t k = 0; k < lamps_.size() / 2; ++k) {
      const bool red = lamps_[2 * k]->activeSelf(), go = lamps_[2 * k + 1]->activeSelf();
      EXPECT_NE(red, go) << "approach " << k + 1;
      if (go) green = static_cast<int>(k) + 1, ++greens;
    }
    EXPECT_LE(greens, 1);
    return green;
  }

  // The phases seen frame by frame over `seconds`, each run of equal frames once.
  std::vector<int> Phases(float seconds) {
    std::vector<int> seen;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      Step();
      if (seen.empty() || seen.back() != Green()) seen.push_back(Green());
    }
    return seen;
  }

  std::vector<GameObject*> lamps_;
};

TEST_F(JunctionSignal, FourWayGivesGreenToOneApproachAtATimeWithAllRedGaps) {
  Perempatan* signal = FourWay();
  EXPECT_EQ(Phases(55.0f), (std::vector<int>{1, 0, 2, 0, 3, 0, 4, 1}));
  signal->timer = 12.0f - kFrame;
  Step();
  EXPECT_EQ(Green(), 0) << "red everywhere after 12 s";
  signal->timer = 40.0f - kFrame;
  Step();
  EXPECT_EQ(Green(), 4) << "only approach 4 green after 40 s";
}

TEST_F(JunctionSignal, ThreeWayGivesGreenToOneApproachAtATimeWithAllRedGaps) {
  ThreeWay();
  EXPECT_EQ(Phases(40.0f), (std::vector<int>{1, 0, 2, 0, 3, 1}));
}

// The frame that takes the timer from 35.99 to 36.02: the four-way enters its gap after approach
// 3; the three-way's cycle ends, its timer starts again from exactly 0 and approach 3 stays green
// for that frame, the next frame giving approach 1 green.
TEST_F(JunctionSignal, AFrameFrom35_99To36_02EndsTheThreeWayCycleAndOpensTheFourWaysGap) {
  {
    Perempatan* signal = FourWay();
    signal->timer = 35.99f;
    engine.Frame(0.03f);
    EXPECT_NEAR(signal->timer, 36.02f, 1e-4f);
    EXPECT_EQ(Green(), 0);
  }
  Pertigaan* signal = ThreeWay();
  signal->timer = 35.99f - kFrame;
  Step();
  ASSERT_EQ(Green(), 3);
  signal->timer = 35.99f;
  engine.Frame(0.03f);
  EXPECT_EQ(signal->timer, 0.0f);
  EXPECT_EQ(Green(), 3);
  Step();
  EXPECT_EQ(Green(), 1);
}

// A tile's signals on their own, with no drive controller to take the lane side from.
TEST_F(JunctionSignal, WithoutADriveControllerTheKeepLeftSetRunsAndAWarningSaysWhy) {
  platform::LogCapture log;
  GameObject* root = engine.CreateGameObject("Terrain 1");
  auto* manager = content::BuildTileSignals(engine, *root, content::TileRoad(1), std::make_shared<platform::Material>())
                      ->GetComponent<game::TrafficLightManager>();
  Step(2);
  EXPECT_TRUE(manager->PerempatanKiri->activeSelf());
  EXPECT_FALSE(manager->PerempatanKanan->activeSelf());
  EXPECT_TRUE(log.Contains("no drive controller on an object tagged \"GameController\"; the keep-left signals are used"));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

// A straight road along +x on flat ground where the tile's four-way junction stands (its
// signals built as on a tile, moved so that the road surface lies at y = 0 along z = 0), with a
// traffic car in the eastbound lane.
class TrafficAtAJunction : public testing_support::HeadlessEngine {
 protected:
  static constexpr float kJunction = content::kTileJunctions[0].x;

  void SetUp() override {
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition({1000, -0.5f, 0});
    ground->AddComponent<platform::BoxCollider>()->SetSize({2000, 1, 2000});
    std::vector<Orvik::RecycleBin> pools;
    pools.emplace_back("Car1", 2, platform::Template{"Car", [](platform::Engine& e) {
                                                      GameObject* car = e.CreateGameObject("Car");
                                                      car->SetTag("Car");
                                                      platform::SimpleCar::Build(*car);
                                                      car->SetLayer(15);
                                                      return car;
                                                    }});
    engine.CreateGameObject("Pools")->AddComponent<Orvik::RecyclerManager>(std::move(pools));
    GameObject* player = engine.CreateGameObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({kJunction - 100.0f, 0, 60});
    GameObject* spawner = engine.CreateGameObject("Jalan Utama");
    spawner->SetActive(false);
    lane = spawner->AddComponent<game::TrafficManager>();
    for (int i = 0; i <= 40; ++i) lane->CreateWaypoint({600.0f + 20.0f * static_cast<float>(i), 0.1f, 0}, "P" + std::to_string(i));
    lane->DrawCurved(false);
    GameObject* tile = engine.CreateGameObject("Terrain 1");
    tile->transform().SetPosition({0, -kRoadHeight(), -1000.0f});
    lights = content::BuildTileSignals(engine, *tile, content::TileRoad(1), std::make_shared<platform::Material>())
                 ->GetComponent<game::TrafficLightManager>();
    Step(2);
    fourWay = lights->PerempatanKiri->transform().Find("Perempatan")->gameObject().GetComponent<Perempatan>();
  }

  static float kRoadHeight() { return content::TileRoad(1).CentreAt(kJunction).y; }

  GameObject* EastboundCar(float x) {
    GameObject* car = Orvik::RecyclerManager::Spawn(engine, "Car1", {x, 0.1f, 2}, platform::math::LookRotation({1, 0, 0}));
    auto* path = car->AddComponent<game::MovePath>();
    auto* driver = car->AddComponent<game::CarAIController>();
    driver->Bind(*path);
    game::TrafficManager::CarInitialize(*driver);
    path->trafficManager = lane;
    path->InitStartPosition(0, static_cast<int>((x - 600.0f) / 20.0f) + 2, false, true);
    return car;
  }

  game::TrafficManager* lane = nullptr;
  game::TrafficLightManager* lights = nullptr;
  Perempatan* fourWay = nullptr;
};

// Approach 1 (from the west) red while approach 2 has its green: the car stops before its stop
// line and waits, through the side roads' green and red, until its own green; then it drives
// through the junction past the side roads' red lights.
TEST_F(TrafficAtAJunction, CarWaitsAtItsRedAndGoesOnAtGreenPastTheSideRoadsRed) {
  fourWay->timer = 13.0f;
  GameObject* car = EastboundCar(kJunction - 90.0f);
  auto* driver = car->GetComponent<game::CarAIController>();
  const float stopLine = kJunction - content::kStopLine;
  float waited = 0.0f;
  for (int frame = 0; frame < 60 * 60 && Perempatan::GreenAt(fourWay->timer) != 1; ++frame) {
    Step();
    ASSERT_FALSE(driver->givenBack());
    ASSERT_LT(car->transform().position().x, stopLine) << "it never crosses its stop line at red";
    if (car->GetComponent<platform::RigidBody>()->velocity().x < 0.3f) waited += kFrame;
  }
  EXPECT_GT(waited, 25.0f) << "it stood at the red light";
  EXPECT_EQ(Perempatan::GreenAt(fourWay->timer), 1);
  for (int frame = 0; frame < 8 * 60 && car->transform().position().x < kJunction + 30.0f; ++frame) Step();
  EXPECT_GT(car->transform().position().x, kJunction + 30.0f) << "on through the junction at green";
  EXPECT_FALSE(driver->givenBack());
}

// The signal set on the real tile follows the drive controller's lane side.
struct LaneSideCase {
  game::LajurTraffic side;
  const char* active;
  const char* inactive;
};

class JunctionSignalsOfTheTile : public drive_testing::DriveScene, public ::testing::WithParamInterface<LaneSideCase> {};

TEST_P(JunctionSignalsOfTheTile, OnlyTheSetOfTheLaneSideIsSwitchedOn) {
  const LaneSideCase c = GetParam();
  engine.scenes().Register("PlaySide", platform::BuildAtOnce([side = c.side](platform::SceneBuild& build) {
                             content::BuildPlayScene(build.engine());
                             ManagerIn(build)->lajurTraffic = side;
                           }));
  Route("Satu", 1, "Dua", 2);
  LoadPlay("PlaySide");
  Step(2);
  platform::GameObject* lights = engine.Find("Lampu Lalu Lintas");
  ASSERT_TRUE(lights);
  EXPECT_TRUE(lights->transform().Find(c.active)->gameObject().activeSelf());
  EXPECT_FALSE(lights->transform().Find(c.inactive)->gameObject().activeSelf());
  // Each red object of the running set holds a red-light blocker.
  for (const char* signal : {"Perempatan", "Pertigaan"}) {
    platform::Transform* cycle = lights->transform().Find(std::string(c.active) + "/" + signal);
    ASSERT_TRUE(cycle) << signal;
    const int approaches = std::string(signal) == "Perempatan" ? 4 : 3;
    for (int k = 1; k <= approaches; ++k) {
      platform::Transform* merah = cycle->Find("Merah" + std::to_string(k));
      ASSERT_TRUE(merah);
      EXPECT_TRUE(merah->Find("Penghalang") && merah->Find("Penghalang")->gameObject().CompareTag("LampuMerah"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothSides, JunctionSignalsOfTheTile,
                         ::testing::Values(LaneSideCase{game::LajurTraffic::LajurKiri, "PerempatanKiri", "PerempatanKanan"},
                                           LaneSideCase{game::LajurTraffic::LajurKanan, "PerempatanKanan", "PerempatanKiri"}),
                         [](const ::testing::TestParamInfo<LaneSideCase>& info) {
                           return std::string(info.param.side == game::LajurTraffic::LajurKiri ? "KeepLeft" : "KeepRight");
                         });

}  // namespace
