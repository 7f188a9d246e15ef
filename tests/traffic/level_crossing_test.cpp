// Level crossings: the train's KAManager closing and opening the crossings it passes, the shuttle
// that runs it, and a traffic car waiting at a closed crossing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/kits/simple_car.hpp"
#include "platform/log/log.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/physics/rigid_body.hpp"
#include "support/headless_engine.hpp"
#include "traffic/car_ai_controller.hpp"
#include "traffic/ka_manager.hpp"
#include "traffic/move_path.hpp"
#include "traffic/traffic_manager.hpp"
#include "traffic/train_shuttle.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr float kZoneDistance = 40.0f;  // zones either side of each crossing, along the line
constexpr float kTrainSpeed = 15.0f;

// A barrier whose arm is down in "KAclose" and up in "KAopen" (and at first).
std::shared_ptr<const platform::AnimatorController> Barrier() {
  auto clip = [](const char* name, float from, float to) {
    auto c = std::make_shared<platform::AnimationClip>();
    c->name = name;
    c->Rotations("Lengan", {{0.0f, Vec3(0, 0, from)}, {1.0f, Vec3(0, 0, to)}});
    return c;
  };
  auto controller = std::make_shared<platform::AnimatorController>();
  controller->AddState(0, "idle", clip("idle", 85, 85));
  controller->AddState(0, "KAclose", clip("KAclose", 85, 0));
  controller->AddState(0, "KAopen", clip("KAopen", 0, 85));
  return controller;
}

class LevelCrossing : public testing_support::HeadlessEngine {
 protected:
  struct Crossing {
    GameObject* root;
    platform::Animator* first;
    platform::Animator* second;
    GameObject* sensor;
    platform::AudioSource* bell;
    bool closed() const {
      return sensor->activeSelf() && first->GetCurrentStateInfo().IsName("KAclose") &&
             second->GetCurrentStateInfo().IsName("KAclose") && bell->isPlaying();
    }
    bool open() const {
      return !sensor->activeSelf() && !first->GetCurrentStateInfo().IsName("KAclose") &&
             !second->GetCurrentStateInfo().IsName("KAclose") && !bell->isPlaying();
    }
  };

  GameObject* Zone(GameObject& parent, std::string_view tag, float z) {
    GameObject* zone = engine.CreateGameObject(std::string(tag), &parent.transform());
    zone->SetTag(std::string(tag));
    zone->SetLayer(platform::kZoneLayer);
    zone->transform().SetLocalPosition(Vec3(0, 2, z));
    auto* box = zone->AddComponent<platform::BoxCollider>();
    box->SetSize(Vec3(8, 6, 4));
    box->SetIsTrigger(true);
    return zone;
  }

  // A crossing of a line along z at `z`: children "KAclose", Palang1, Palang2, Sensor, "KAopen".
  // Its "KAclose" zone lies south of it, or north when `mirrored`.
  Crossing MakeCrossing(const std::string& name, float z, bool mirrored = false) {
    const float south = mirrored ? -1.0f : 1.0f;
    GameObject* root = engine.CreateGameObject(name);
    root->transform().SetPosition(Vec3(0, 0, z));
    Zone(*root, game::kKACloseTag, -south * kZoneDistance);
    Crossing c{root, nullptr, nullptr, nullptr, nullptr};
    for (const char* palang : {"Palang1", "Palang2"}) {
      GameObject* barrier = engine.CreateGameObject(palang, &root->transform());
      engine.CreateGameObject("Lengan", &barrier->transform());
      auto* animator = barrier->AddComponent<platform::Animator>();
      animator->SetController(Barrier());
      (c.first ? c.second : c.first) = animator;
    }
    c.bell = c.first->gameObject().AddComponent<platform::AudioSource>();
    c.bell->clip = platform::AudioClip::FromFloats("bell", 22050, 1, std::vector<float>(2205, 0.5f));
    c.bell->loop = true;
    c.sensor = engine.CreateGameObject("Sensor", &root->transform());
    c.sensor->SetTag("LampuMerah");
    c.sensor->SetActive(false);
    Zone(*root, game::kKAOpenTag, south * kZoneDistance);
    return c;
  }

  // A train along z from `from` to `to` and back, its KAManager going forward at first.
  GameObject* MakeTrain(float from, float to, float pause = 2.0f) {
    GameObject* train = engine.CreateGameObject("Kereta");
    auto* shuttle = train->AddComponent<game::TrainShuttle>();
    shuttle->from = Vec3(0, 0, from);
    shuttle->to = Vec3(0, 0, to);
    shuttle->speed = kTrainSpeed;
    shuttle->pause = pause;
    shuttle->ramp = 10.0f;
    train->transform().SetPosition(shuttle->from);
    auto* body = train->AddComponent<platform::RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* box = train->AddComponent<platform::BoxCollider>();
    box->SetSize(Vec3(3, 4, 30));
    box->SetCenter(Vec3(0, 2, 0));
    train->AddComponent<game::KAManager>();
    return train;
  }
};

// Each crossing's state, frame after frame: what changed, in order.
struct Change {
  std::string crossing;
  bool closed;
  bool operator==(const Change&) const = default;
};

// Leaving a crossing's "KAopen" zone turns the controller backward, so the next crossing along
// the line meets the train with its "KAopen" zone first: its zones lie the other way round.
TEST_F(LevelCrossing, ARoundTripThroughTwoCrossingsClosesAndOpensEachInTurnWithTheBell) {
  const Crossing south = MakeCrossing("South", 0.0f);
  const Crossing north = MakeCrossing("North", 200.0f, true);
  GameObject* train = MakeTrain(-100.0f, 300.0f);
  const auto* shuttle = train->GetComponent<game::TrainShuttle>();
  std::vector<Change> changes;
  bool was[2] = {false, false};
  const Crossing* crossings[2] = {&south, &north};
  for (int frame = 0; frame < static_cast<int>(shuttle->Period() * 60.0f) - 30; ++frame) {
    Step();
    for (int i = 0; i < 2; ++i) {
      const Crossing& c = *crossings[i];
      ASSERT_TRUE(c.closed() || c.open()) << c.root->name() << " is half closed at frame " << frame;
      if (c.closed() != was[i]) changes.push_back({c.root->name(), c.closed()});
      was[i] = c.closed();
    }
  }
  const std::vector<Change> expected = {{"South", true}, {"South", false}, {"North", true}, {"North", false},
                                        {"North", true}, {"North", false}, {"South", true}, {"South", false}};
  EXPECT_EQ(changes, expected);
  EXPECT_TRUE(train->GetComponent<game::KAManager>()->Maju) << "back at the south end: forward again";
}

TEST_F(LevelCrossing, AZoneOfNoCrossingIsPassedWithAWarningAndTheCrossingStillWorks) {
  const Crossing crossing = MakeCrossing("Only", 0.0f);
  GameObject* stray = engine.CreateGameObject("Loose");
  Zone(*stray, game::kKACloseTag, -80.0f);  // met first, when no crossing has been met yet
  platform::LogCapture log;
  MakeTrain(-150.0f, 150.0f, 30.0f);
  std::vector<bool> states{false};
  for (int frame = 0; frame < 60 * 25; ++frame) {
    Step();
    if (states.back() != crossing.closed()) states.push_back(crossing.closed());
    ASSERT_TRUE(crossing.closed() || crossing.open());
  }
  EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

TEST(TrainShuttle, RunsThereWaitsAndComesBackOnItsCycle) {
  game::TrainShuttle shuttle;
  shuttle.from = Vec3(0, 0, 0);
  shuttle.to = Vec3(0, 0, 120);
  shuttle.speed = 10.0f;
  shuttle.pause = 5.0f;
  shuttle.ramp = 10.0f;
  // 120 m at 10 m/s with a 10 m ramp at either end: 13 s each way, 5 s at each end.
  ASSERT_FLOAT_EQ(shuttle.Period(), 36.0f);
  struct Case {
    float seconds;
    float z;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 2.5f}, Case{2, 10}, Case{6.5f, 55}, Case{13, 120}, Case{17, 120}, Case{19, 117.5f},
                        Case{31, 0}, Case{36, 0}, Case{38, 10}, Case{-35, 2.5f}}) {
    EXPECT_NEAR(shuttle.PositionAt(c.seconds).z, c.z, 1e-3f) << c.seconds << " s";
  }
}

// A straight road along +x with a crossing of a line along z at x = 0: the car comes from the west.
TEST_F(LevelCrossing, ATrafficCarWaitsAtTheClosedCrossingAndGoesOnWhenItOpens) {
  GameObject* ground = engine.CreateGameObject("Ground");
  ground->transform().SetPosition(Vec3(0, -0.5f, 0));
  ground->AddComponent<platform::BoxCollider>()->SetSize(Vec3(2000, 1, 2000));
  GameObject* player = engine.CreateGameObject("Player");
  player->SetTag("Player");
  player->transform().SetPosition(Vec3(-300, 0, 60));
  GameObject* spawner = engine.CreateGameObject("Spawner");
  spawner->SetActive(false);
  auto* manager = spawner->AddComponent<game::TrafficManager>();
  manager->numberOfWays = 2;
  for (int i = 0; i <= 40; ++i) manager->CreateWaypoint(Vec3(-400.0f + 20.0f * static_cast<float>(i), 0.1f, 0), "P" + std::to_string(i));
  manager->DrawCurved(false);

  const Crossing crossing = MakeCrossing("Crossing", 0.0f);
  // Lane 0 runs east here: its blocker stands across it 14 m short of the line.
  const float lane_z = manager->points[0][1].z;
  GameObject* blocker = engine.CreateGameObject("Penghalang 1", &crossing.sensor->transform());
  blocker->SetTag("LampuMerah");
  blocker->transform().SetLocalPosition(Vec3(-14, 1.5f, lane_z));
  auto* box = blocker->AddComponent<platform::BoxCollider>();
  box->SetSize(Vec3(0.6f, 3, 4.8f));
  box->SetIsTrigger(true);
  // A slow train that sets off at once and closes the crossing as the car nears it.
  auto* shuttle = MakeTrain(-150.0f, 150.0f, 30.0f)->GetComponent<game::TrainShuttle>();
  shuttle->speed = 6.0f;

  GameObject* car = engine.CreateGameObject("Car");
  car->SetTag("Car");
  platform::SimpleCar::Build(*car);
  auto* path = car->AddComponent<game::MovePath>();
  auto* driver = car->AddComponent<game::CarAIController>();
  driver->Bind(*path);
  game::TrafficManager::CarInitialize(*driver);
  path->trafficManager = manager;
  path->InitStartPosition(0, 6, false, true);
  car->transform().SetPosition(Vec3(-300, 0.1f, lane_z));
  car->transform().SetRotation(platform::math::Euler(0, 90, 0));

  float waited = 0.0f, closest_while_closed = 1e9f;
  bool passed = false;
  for (int frame = 0; frame < 60 * 60 && !passed; ++frame) {
    Step();
    const float front = car->transform().position().x + 2.1f;
    if (crossing.closed()) {
      closest_while_closed = std::min(closest_while_closed, -front);
      if (driver->TEMP_STOP()) waited += 1.0f / 60.0f;
    }
    passed = car->transform().position().x > 20.0f;
  }
  EXPECT_GT(waited, 3.0f) << "it stood at the closed crossing";
  EXPECT_GT(closest_while_closed, 14.0f) << "short of the blocker";
  EXPECT_TRUE(passed) << "and went on over once it opened";
  EXPECT_TRUE(crossing.open());
}

}  // namespace
