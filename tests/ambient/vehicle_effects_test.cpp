#include <gtest/gtest.h>

#include "ambient/exhaust_smoke.hpp"
#include "content/effects/effects.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/particle_system.hpp"
#include "pools/recycler_manager.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

// A pickup on a flat yard with the drive's effect pools, rolling into a wall 12 m ahead.
class VehicleEffects : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    std::vector<Orvik::RecycleBin> pools;
    content::AddEffectPools(pools, nullptr);
    registry = engine.CreateGameObject("Pools")->AddComponent<Orvik::RecyclerManager>(std::move(pools));
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<platform::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    vehicle = engine.CreateGameObject("Vehicle");
    vehicle->transform().SetPosition({0.0f, 0.2f, 0.0f});
    pickup = vehicle->AddComponent<platform::VehicleController>("pickup");
    vehicle->AddComponent<game::CrashSparks>();
    Step(60);
    GameObject* wall = engine.CreateGameObject("Wall");
    wall->transform().SetPosition(vehicle->transform().position() + Vec3(0.0f, 1.5f, 12.0f));
    wall->AddComponent<platform::BoxCollider>()->SetSize({8.0f, 3.0f, 1.0f});
  }

  // Copies of the "Sparks" pool out in the world now.
  int SparksOut() const {
    const Orvik::RecycleBin& pool = registry->Pools[1];
    return pool.ObjectCount() - static_cast<int>(pool.IdleCount());
  }

  void RollInto(float speed, int frames) {
    pickup->body()->SetVelocity(Vec3(0.0f, 0.0f, speed));
    for (int i = 0; i < frames; ++i) Step();
  }

  Orvik::RecyclerManager* registry = nullptr;
  GameObject* vehicle = nullptr;
  platform::VehicleController* pickup = nullptr;
};

TEST_F(VehicleEffects, AHardCrashThrowsPooledSparksThatGoBackByThemselves) {
  ASSERT_EQ(registry->Pools[1].Label(), "Sparks");
  RollInto(15.0f, 60);
  ASSERT_GT(pickup->impactCount(), 0);
  EXPECT_GE(SparksOut(), 1);
  Step(90);
  EXPECT_EQ(SparksOut(), 0) << "each burst gives itself back after its time-out";
}

TEST_F(VehicleEffects, ATouchThrowsNoSparks) {
  RollInto(1.5f, 600);
  EXPECT_EQ(SparksOut(), 0);
}

TEST(ExhaustSmokeRate, ThickensWithAccelerationWithinItsBounds) {
  game::ExhaustSmoke smoke;
  EXPECT_FLOAT_EQ(smoke.RateFor(0.0f), smoke.idleRate);
  EXPECT_FLOAT_EQ(smoke.RateFor(-3.0f), smoke.idleRate) << "braking does not smoke less than idling";
  EXPECT_GT(smoke.RateFor(1.0f), smoke.idleRate);
  EXPECT_FLOAT_EQ(smoke.RateFor(100.0f), smoke.maxRate);
  EXPECT_FLOAT_EQ(smoke.RateFor(std::nanf("")), smoke.idleRate);
}

}  // namespace
