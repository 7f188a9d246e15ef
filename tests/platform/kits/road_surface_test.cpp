// The vehicle counts the simulated time in which none of its wheels stands on a road surface.

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/kits/road_surface.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace kits_test {
namespace road {
namespace {

using platform::Vec3;

constexpr float kRoadStep = 1.0f / 50.0f;

// A pickup facing +x on a 40 m strip of grass (x < 0) that meets a road (x > 0), the top of both at y = 0.
class OffRoadCount : public ::testing::Test {
 protected:
  platform::VehicleController& Spawn(float x) {
    for (const float side : {-1.0f, 1.0f}) {
      platform::GameObject* ground = engine.CreateGameObject(side < 0 ? "Grass" : "Road");
      ground->transform().SetPosition({side * 20.0f, -0.5f, 0.0f});
      ground->AddComponent<platform::BoxCollider>()->SetSize({40, 1, 20});
      if (side > 0) ground->AddComponent<platform::RoadSurface>();
    }
    const platform::VehicleTuning tuning = platform::LoadVehicleTuning("pickup").value_or(platform::VehicleTuning{});
    platform::GameObject* car = engine.CreateGameObject("Pickup");
    car->transform().SetPosition({x, tuning.wheelRadius - tuning.connectionHeight + tuning.suspensionDistance, 0.0f});
    car->transform().SetRotation(platform::math::Euler(0.0f, 90.0f, 0.0f));
    auto* controller = car->AddComponent<platform::VehicleController>(tuning);
    controller->SetBrakeInput(1.0f);
    return *controller;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kRoadStep + 0.5f); ++i) engine.Frame(kRoadStep);
  }
  platform::Engine engine;
};

TEST_F(OffRoadCount, StandingOnTheRoadCountsNothing) {
  platform::VehicleController& car = Spawn(10.0f);
  Run(2.0f);
  EXPECT_EQ(car.offRoadSeconds(), 0.0f);
  for (platform::WheelCollider* wheel : car.wheels()) EXPECT_TRUE(platform::IsOnRoadSurface(*wheel));
}

TEST_F(OffRoadCount, StandingOnTheGrassCountsEveryStep) {
  platform::VehicleController& car = Spawn(-10.0f);
  Run(2.0f);
  EXPECT_NEAR(car.offRoadSeconds(), 2.0f, kRoadStep * 1.5f);  // all but the step before the first touch
  for (platform::WheelCollider* wheel : car.wheels()) {
    EXPECT_TRUE(wheel->isGrounded());
    EXPECT_FALSE(platform::IsOnRoadSurface(*wheel));
  }
}

// Dropped from a height onto the road: the fall is not time off the road.
TEST_F(OffRoadCount, TheDropWhereTheVehicleIsPutDownDoesNotCount) {
  platform::VehicleController& car = Spawn(10.0f);
  car.transform().SetPosition(car.transform().position() + Vec3(0.0f, 3.0f, 0.0f));
  Run(2.0f);
  EXPECT_EQ(car.offRoadSeconds(), 0.0f);
  for (platform::WheelCollider* wheel : car.wheels()) EXPECT_TRUE(platform::IsOnRoadSurface(*wheel));
}

// Driving from the grass onto the road: the count stops as soon as the front wheels are on it,
// with the rear ones still on the grass.
TEST_F(OffRoadCount, OneWheelOnTheRoadIsOnTheRoad) {
  platform::VehicleController& car = Spawn(-4.0f);
  Run(0.5f);
  car.SetBrakeInput(0.0f);
  car.SetThrottleInput(0.3f);
  while (car.transform().position().x < 0.3f && engine.time().time < 20.0f) engine.Frame(kRoadStep);
  const float counted = car.offRoadSeconds();
  EXPECT_GT(counted, 0.5f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(car.offRoadSeconds(), counted);
}

// The tile under the wheels unloaded between two physics steps: the wheels' last contact names
// no collider any more (it would be a destroyed one), so it is not road, and nothing breaks.
TEST_F(OffRoadCount, GroundDestroyedUnderTheWheelsIsNoLongerRoad) {
  platform::VehicleController& car = Spawn(10.0f);
  Run(1.0f);
  const float counted = car.offRoadSeconds();
  engine.Destroy(engine.Find("Road"));
  engine.Frame(kRoadStep * 0.25f);  // the object goes at the end of a frame too short for a physics step
  ASSERT_EQ(engine.Find("Road"), nullptr);
  for (platform::WheelCollider* wheel : car.wheels()) {
    ASSERT_TRUE(wheel->GetGroundHit().has_value());
    EXPECT_EQ(wheel->GetGroundHit()->collider, nullptr);
    EXPECT_FALSE(platform::IsOnRoadSurface(*wheel));
  }
  // Falling now, with nothing under the wheels: in the air, not off the road.
  Run(1.0f);
  EXPECT_FLOAT_EQ(car.offRoadSeconds(), counted);
}

}  // namespace
}  // namespace road
}  // namespace kits_test
