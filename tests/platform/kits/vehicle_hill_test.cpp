// Every vehicle preset on a long 12 % ramp, the steepest a road of the game may have: in D with
// the gas held it climbs from a standstill, and it climbs even when it was already rolling back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/kits/vehicle_tuning.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace kits_test {
namespace hill {
namespace {

using platform::Vec3;
using platform::VehicleController;

constexpr float kHillStep = 1.0f / 50.0f;
constexpr float kGrade = 0.12f;

struct Climb {
  float rolledBack = 0.0f;  // furthest downhill of the start, m
  float climbed = 0.0f;     // uphill of the start at the end, m
};

// A ramp rising towards +x, the vehicle on it facing uphill, settled with the brake on; then
// `rollBack` m/s downhill and the gas held in D (the pedal rising 0.02 a step) for `seconds`.
Climb ClimbRamp(const std::string& preset, float rollBack, float seconds) {
  platform::Engine engine;
  const float pitch = std::atan(kGrade);
  const Vec3 up(-std::sin(pitch), std::cos(pitch), 0.0f);
  const Vec3 uphill(std::cos(pitch), std::sin(pitch), 0.0f);
  platform::GameObject* ramp = engine.CreateGameObject("Ramp");
  ramp->transform().SetRotation(platform::math::Euler(0.0f, 0.0f, pitch * 57.2957795f));
  ramp->transform().SetPosition(-up * 0.5f);
  ramp->AddComponent<platform::BoxCollider>()->SetSize({600, 1, 20});

  const platform::VehicleTuning tuning = platform::LoadVehicleTuning(preset).value_or(platform::VehicleTuning{});
  platform::GameObject* car = engine.CreateGameObject(preset);
  car->transform().SetPosition(up * (tuning.wheelRadius - tuning.connectionHeight + tuning.suspensionDistance) - uphill * 100.0f);
  car->transform().SetRotation(platform::math::Euler(0.0f, 90.0f, pitch * 57.2957795f) );
  auto* controller = car->AddComponent<VehicleController>(tuning);
  controller->SetBrakeInput(1.0f);
  for (int i = 0; i < 100; ++i) engine.Frame(kHillStep);
  if (rollBack > 0.0f) {
    controller->SetBrakeInput(0.0f);
    controller->body()->SetVelocity(-uphill * rollBack);
  }
  const Vec3 start = car->transform().position();
  Climb climb;
  for (int i = 0; i < static_cast<int>(seconds / kHillStep); ++i) {
    controller->SetThrottleInput(std::min(1.0f, controller->throttleInput() + 0.02f));
    controller->SetBrakeInput(std::max(0.0f, controller->brakeInput() - 0.3f));
    engine.Frame(kHillStep);
    climb.rolledBack = std::max(climb.rolledBack, -glm::dot(car->transform().position() - start, uphill));
  }
  climb.climbed = glm::dot(car->transform().position() - start, uphill);
  std::printf("%s, rolling back at %.0f m/s: rolled back %.2f m, then %.1f m up; gear %d at %.0f rpm\n", preset.c_str(),
              rollBack, climb.rolledBack, climb.climbed, controller->currentGear(), controller->engineRpm());
  return climb;
}

TEST(VehicleOnAHill, EveryPresetClimbsTwelvePercentFromAStandstill) {
  for (const char* preset : {"bus", "coach", "truck", "pickup"}) {
    SCOPED_TRACE(preset);
    const Climb climb = ClimbRamp(preset, 0.0f, 10.0f);
    EXPECT_LT(climb.rolledBack, 0.3f);
    EXPECT_GT(climb.climbed, 20.0f);
  }
}

// Rolling back faster than a walk, the wheels spin the engine backwards: that must not count as
// engine speed in the forward gear (no upshift, no cut-off), so the gas stops the roll and climbs.
TEST(VehicleOnAHill, GasHeldWhileRollingBackStopsTheRollAndClimbs) {
  for (const char* preset : {"bus", "coach", "truck", "pickup"}) {
    SCOPED_TRACE(preset);
    const Climb climb = ClimbRamp(preset, 6.0f, 15.0f);
    EXPECT_LT(climb.rolledBack, 15.0f);
    EXPECT_GT(climb.climbed, 10.0f);
  }
}

}  // namespace
}  // namespace hill
}  // namespace kits_test
