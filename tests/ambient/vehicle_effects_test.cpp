/*
 * Checks the sparks, wheel dust and exhaust smoke of a vehicle in a headless physics world. A
 * pickup is pushed across a flat yard towards a wall, and the effects take copies from shared
 * pools and later give them back. The tests measure an effect by how many copies are out of its
 * pool, so they rely on the order in which the pools are registered. The smoke test needs no scene
 * and asks for a rate directly.
 */
#include <gtest/gtest.h>

#include "ambient/exhaust_smoke.hpp"
#include "content/effects/effects.hpp"
#include "platform/kits/road_surface.hpp"
#include "platform/kits/vehicle_controller.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/particle_system.hpp"
#include "pools/recycler_manager.hpp"
#include "support/headless_engine.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;

// A pickup on a flat dirt yard with the drive's effect pools, rolling into a wall 12 m ahead.
class VehicleEffects : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    std::vector<Orvik::RecycleBin> pools;
    content::AddEffectPools(pools, nullptr);
    registry = engine.CreateGameObject("Pools")->AddComponent<Orvik::RecyclerManager>(std::move(pools));
    yard = engine.CreateGameObject("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, just under the vehicle's
    // start height.
    yard->transform().SetPosition({0.0f, -0.5f, 0.0f});
    yard->AddComponent<platform::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    vehicle = engine.CreateGameObject("Vehicle");
    vehicle->transform().SetPosition({0.0f, 0.2f, 0.0f});
    pickup = vehicle->AddComponent<platform::VehicleController>("pickup");
    vehicle->AddComponent<game::CrashSparks>();
    // The vehicle drops onto its wheels for a second first, because the wall is placed relative to
    // where it comes to rest.
    Step(60);
    GameObject* wall = engine.CreateGameObject("Wall");
    wall->transform().SetPosition(vehicle->transform().position() + Vec3(0.0f, 1.5f, 12.0f));
    wall->AddComponent<platform::BoxCollider>()->SetSize({8.0f, 3.0f, 1.0f});
  }

  // Copies of a pool ("Dust" 0, "Sparks" 1) out in the world now.
  int Out(std::size_t pool_index) const {
    // Idle copies are those waiting in the pool, so the total less the idle ones is what the world
    // holds now.
    const Orvik::RecycleBin& pool = registry->Pools[pool_index];
    return pool.ObjectCount() - static_cast<int>(pool.IdleCount());
  }
  int SparksOut() const { return Out(1); }

  void RollInto(float speed, int frames) {
    // The speed is given once and the vehicle then rolls freely, unlike in the dust test, which
    // renews it each frame.
    pickup->body()->SetVelocity(Vec3(0.0f, 0.0f, speed));
    for (int i = 0; i < frames; ++i) Step();
  }

  Orvik::RecyclerManager* registry = nullptr;
  GameObject* yard = nullptr;
  GameObject* vehicle = nullptr;
  platform::VehicleController* pickup = nullptr;
};

TEST_F(VehicleEffects, AHardCrashThrowsPooledSparksThatGoBackByThemselves) {
  ASSERT_EQ(registry->Pools[1].Label(), "Sparks");
  // At 15 m/s the 12 m to the wall take at most 0.8 s, so the hit falls within these 60 frames
  // while its sparks are still out.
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

// The yard is dirt; paved, the same roll throws none, and neither does a crawl on the dirt.
TEST_F(VehicleEffects, RearWheelsThrowPooledDustOnDirtAtSpeedOnly) {
  ASSERT_EQ(registry->Pools[0].Label(), "Dust");
  // Added only here, so the crash tests run without wheel dust.
  vehicle->AddComponent<game::WheelDust>();
  struct Case {
    const char* what;
    bool paved;
    float speed;
    bool dust;
  };
  const Case cases[] = {{"dirt at speed", false, 8.0f, true}, {"paved at speed", true, 8.0f, false}, {"dirt at a crawl", false, 1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.paved) yard->AddComponent<platform::RoadSurface>();
    vehicle->transform().SetPosition({0.0f, 0.2f, 0.0f});
    // 150 frames are 2.5 seconds, longer than the 2 seconds a puff stays out, so each case starts
    // from an empty count.
    Step(150);  // the dust of the last case has given itself back (2 s)
    ASSERT_EQ(Out(0), 0);
    int most = 0;
    for (int frame = 0; frame < 30; ++frame) {
      // Renewing the speed each frame keeps friction from slowing the roll. Half a second at 8 m/s
      // covers 4 m, well short of the wall.
      pickup->body()->SetVelocity(Vec3(0.0f, 0.0f, c.speed));
      Step();
      // The highest count is kept, since a copy may go back to its pool before the loop ends.
      most = std::max(most, Out(0));
    }
    EXPECT_EQ(most > 0, c.dust) << most;
    // The yard has to be dirt again for the next row; left paved, the crawl would throw no dust
    // for the wrong reason.
    if (c.paved) engine.Destroy(yard->GetComponent<platform::RoadSurface>());
  }
}

TEST(ExhaustSmokeRate, ThickensWithAccelerationWithinItsBounds) {
  game::ExhaustSmoke smoke;
  EXPECT_FLOAT_EQ(smoke.RateFor(0.0f), smoke.idleRate);
  EXPECT_FLOAT_EQ(smoke.RateFor(-3.0f), smoke.idleRate) << "braking does not smoke less than idling";
  EXPECT_GT(smoke.RateFor(1.0f), smoke.idleRate);
  EXPECT_FLOAT_EQ(smoke.RateFor(100.0f), smoke.maxRate);
  // Comparisons with NaN are false, so plain bounds checks could let it through; an undefined
  // acceleration has to give the idle rate.
  EXPECT_FLOAT_EQ(smoke.RateFor(std::nanf("")), smoke.idleRate);
}

}  // namespace
