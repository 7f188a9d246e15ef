// The player's bus on a long box road high above and far from the origin: it settles on
// its four wheels, drives level, and a trigger box on its own object changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace kits_test {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::Vec3;
using platform::VehicleController;

constexpr float kBusStep = 1.0f / 50.0f;
constexpr float kRoadTop = 100.0f;

enum class Trigger { None, BeforeBody, AfterBody };

struct Track {
  float lowest = 1e9f;
  float highest = -1e9f;
  float fastestVertical = 0.0f;
  int wheelsOffGround = 0;  // wheel-steps without ground after settling
  float maxSideDrift = 0.0f;
  Vec3 end{0.0f};
  float endSpeed = 0.0f;
  int impacts = 0;
};

// The bus built as the game builds the player's vehicle (body, chassis, wheels, then the
// controller), optionally with a trigger box on the root, dropped 1 m onto a 2000 m road.
class BusOnRoad : public ::testing::Test {
 protected:
  VehicleController& Spawn(Trigger trigger, float x) {
    GameObject* road = engine->CreateGameObject("Road");
    road->transform().SetPosition({1000, kRoadTop - 0.5f, 0});
    road->AddComponent<BoxCollider>()->SetSize({2000, 1, 16});

    const platform::VehicleTuning tuning = platform::LoadVehicleTuning("bus").value_or(platform::VehicleTuning{});
    bus = engine->CreateGameObject("Bus");
    bus->transform().SetPosition({x, kRoadTop + 1.0f, 0});
    bus->transform().SetRotation(platform::math::Euler(0, 90, 0));  // facing +x, along the road
    if (trigger == Trigger::BeforeBody) AddTrigger(tuning);
    auto* body = bus->AddComponent<platform::RigidBody>();
    body->SetMass(tuning.mass);
    body->SetCenterOfMass(tuning.centerOfMass);
    body->SetAngularDrag(0.1f);
    auto* chassis = bus->AddComponent<BoxCollider>();
    chassis->SetSize(tuning.chassisSize);
    chassis->SetCenter(tuning.chassisCenter);
    if (trigger == Trigger::AfterBody) AddTrigger(tuning);
    for (std::size_t axle = 0; axle < tuning.axles.size(); ++axle) {
      for (int side = -1; side <= 1; side += 2) platform::AddTunedWheel(*engine, bus->transform(), tuning, axle, side);
    }
    return *bus->AddComponent<VehicleController>(tuning);
  }

  // A trigger that wraps the whole bus, wheels included, down into the road.
  void AddTrigger(const platform::VehicleTuning& tuning) {
    auto* box = bus->AddComponent<BoxCollider>();
    box->SetSize(tuning.chassisSize + Vec3(0.4f, 2.0f, 0.4f));
    box->SetCenter(tuning.chassisCenter - Vec3(0.0f, 1.0f, 0.0f));
    box->SetIsTrigger(true);
  }

  // Settles for 2 s, then runs `seconds` more at `throttle`, tracking height and wheels.
  Track Run(VehicleController& car, float throttle, float seconds) {
    Track track;
    for (int i = 0; i < 100; ++i) engine->Frame(kBusStep);
    car.SetThrottleInput(throttle);
    for (int i = 0; i < static_cast<int>(seconds / kBusStep); ++i) {
      engine->Frame(kBusStep);
      const Vec3 p = bus->transform().position();
      track.lowest = std::min(track.lowest, p.y);
      track.highest = std::max(track.highest, p.y);
      track.fastestVertical = std::max(track.fastestVertical, std::abs(car.body()->velocity().y));
      track.maxSideDrift = std::max(track.maxSideDrift, std::abs(p.z));
      for (platform::WheelCollider* wheel : car.wheels()) track.wheelsOffGround += wheel->isGrounded() ? 0 : 1;
    }
    track.end = bus->transform().position();
    track.endSpeed = car.forwardSpeed();
    track.impacts = car.impactCount();
    return track;
  }

  // A fresh engine per run, so runs compare from the same start.
  void Reset() { engine.emplace(); }

  std::optional<platform::Engine> engine{std::in_place};
  GameObject* bus = nullptr;
};

// Where the bus stands on its springs on flat ground: the wheels hold it up by the
// suspension's rest sag, the chassis stays clear of the road.
float RestHeight() {
  const platform::VehicleTuning t = platform::LoadVehicleTuning("bus").value_or(platform::VehicleTuning{});
  const float sag = t.mass * 9.81f / static_cast<float>(2 * t.axles.size()) / t.spring;
  return kRoadTop + t.wheelRadius - t.connectionHeight + (t.suspensionDistance - sag);
}

TEST_F(BusOnRoad, SettlesOnAllFourWheelsAtRestHeight) {
  struct Case {
    const char* name;
    Trigger trigger;
    float x;
  };
  for (const Case& c : {Case{"near the road's start", Trigger::None, 30.0f},
                        Case{"mid-road", Trigger::None, 1000.0f},
                        Case{"mid-road with a trigger made first", Trigger::BeforeBody, 1000.0f},
                        Case{"mid-road with a trigger made last", Trigger::AfterBody, 1000.0f},
                        Case{"far end with a trigger", Trigger::AfterBody, 1900.0f}}) {
    SCOPED_TRACE(c.name);
    Reset();
    VehicleController& car = Spawn(c.trigger, c.x);
    const Track track = Run(car, 0.0f, 3.0f);
    std::printf("%s: y %.3f..%.3f (rest %.3f), |vy| <= %.3f, wheel-steps off ground %d\n", c.name, track.lowest,
                track.highest, RestHeight(), track.fastestVertical, track.wheelsOffGround);
    EXPECT_NEAR(track.lowest, RestHeight(), 0.03f);
    EXPECT_NEAR(track.highest, RestHeight(), 0.03f);
    EXPECT_EQ(track.wheelsOffGround, 0);
    EXPECT_LT(std::abs(track.end.z), 0.05f);
    for (platform::WheelCollider* wheel : car.wheels()) {
      const auto hit = wheel->GetGroundHit();
      ASSERT_TRUE(hit.has_value());
      EXPECT_NEAR(hit->point.y, kRoadTop, 0.002f);  // the road's top, not a point above or below it
      ASSERT_NE(hit->collider, nullptr);
      EXPECT_EQ(hit->collider->name(), "Road");  // never the bus's own trigger
    }
  }
}

TEST_F(BusOnRoad, OwnTriggerLeavesTheRunUnchanged) {
  VehicleController& plain = Spawn(Trigger::None, 1000.0f);
  const Track without = Run(plain, 1.0f, 10.0f);
  Reset();
  VehicleController& with_trigger = Spawn(Trigger::AfterBody, 1000.0f);
  const Track with = Run(with_trigger, 1.0f, 10.0f);
  std::printf("10 s from x = 1000: without trigger x %.3f y %.4f, with trigger x %.3f y %.4f\n", without.end.x,
              without.end.y, with.end.x, with.end.y);
  EXPECT_FLOAT_EQ(with.end.x, without.end.x);
  EXPECT_FLOAT_EQ(with.end.y, without.end.y);
  EXPECT_FLOAT_EQ(with.end.z, without.end.z);
  EXPECT_EQ(with.impacts, without.impacts);
}

TEST_F(BusOnRoad, FullThrottleAlongTheRoadStaysLevelAndGripping) {
  VehicleController& car = Spawn(Trigger::AfterBody, 1000.0f);
  const Track track = Run(car, 1.0f, 30.0f);
  std::printf("30 s full throttle from x = 1000: end x %.1f at %.1f m/s, y %.3f..%.3f, side drift %.3f m, "
              "wheel-steps off ground %d\n",
              track.end.x, track.endSpeed, track.lowest, track.highest, track.maxSideDrift, track.wheelsOffGround);
  EXPECT_GT(track.end.x, 1300.0f);  // past where it used to sink
  EXPECT_GT(track.endSpeed, 20.0f);
  EXPECT_NEAR(track.lowest, RestHeight(), 0.05f);
  EXPECT_NEAR(track.highest, RestHeight(), 0.05f);
  EXPECT_LT(track.maxSideDrift, 0.5f);
  EXPECT_EQ(track.wheelsOffGround, 0);
}

}  // namespace
}  // namespace kits_test
