/*
 * Times a physics step and a downward ray, each once through the platform engine and once directly
 * on Bullet, in scenes built for 101 vehicles. Every benchmark builds its own drive and advances
 * it untimed before measuring, so set-up and the first steps stay out of the result. The two step
 * benchmarks then report counters under the same names, which lets a reader check that both worlds
 * reached a similar state before comparing their times.
 */
#include <benchmark/benchmark.h>

#include "drive_scene.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/wheel_collider.hpp"

namespace physics_bench {
namespace {

// At 1/50 s a step this is 100 × 0.02 = 2 simulated seconds.
constexpr int kWarmUpSteps = 100;

void BM_DriveWorldStep(benchmark::State& state) {
  OurDrive drive(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) drive.engine.Frame(kStep);
  for (auto _ : state) drive.engine.Frame(kStep);  // exactly one fixed step per frame
  state.counters["bodies"] = static_cast<double>(platform::PhysicsWorld::Of(drive.engine).bodyCount());
  double grounded = 0, speed = 0, height = 0;
  int n = 0;
  for (platform::RigidBody* body : drive.engine.FindObjectsOfType<platform::RigidBody>()) {
    for (platform::WheelCollider* w : body->wheels()) grounded += w->isGrounded() ? 1 : 0;
    speed += glm::length(body->velocity());
    // The y part of the unit up vector is 1 for an upright body, 0 for one on its side and
    // negative for one on its roof, so a mean near 1 shows the vehicles still stand.
    height += body->transform().up().y;
    ++n;
  }
  state.counters["grounded_wheels"] = grounded;
  state.counters["mean_speed"] = speed / n;
  state.counters["mean_up_y"] = height / n;
  state.counters["manifolds"] = platform::PhysicsWorld::Of(drive.engine).bullet().getDispatcher()->getNumManifolds();
  state.counters["pairs"] = platform::PhysicsWorld::Of(drive.engine).bullet().getPairCache()->getNumOverlappingPairs();
}
BENCHMARK(BM_DriveWorldStep)->Arg(101)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
  BareDrive drive(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) drive.Step();
  for (auto _ : state) drive.Step();
  double grounded = 0, speed = 0, height = 0;
  for (auto& v : drive.vehicles) {
    for (int w = 0; w < v->getNumWheels(); ++w) grounded += v->getWheelInfo(w).m_raycastInfo.m_isInContact ? 1 : 0;
    speed += v->getRigidBody()->getLinearVelocity().length();
    // Column 1 of the basis is the body's own y axis in world space, the counterpart of `up().y`
    // in the other step benchmark.
    height += v->getRigidBody()->getWorldTransform().getBasis().getColumn(1).y();
  }
  state.counters["grounded_wheels"] = grounded;
  state.counters["mean_speed"] = speed / drive.vehicles.size();
  state.counters["mean_up_y"] = height / drive.vehicles.size();
  state.counters["manifolds"] = drive.world.getDispatcher()->getNumManifolds();
  state.counters["pairs"] = drive.world.getPairCache()->getNumOverlappingPairs();
}
BENCHMARK(BM_BareBulletStep)->Arg(101)->Unit(benchmark::kMicrosecond);

void BM_RayCast(benchmark::State& state) {
  OurDrive drive(101);
  for (int i = 0; i < kWarmUpSteps; ++i) drive.engine.Frame(kStep);
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(drive.engine);
  const auto origins = RayOrigins(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    auto hit = world.Raycast(origins[i], {0, -1, 0}, 40.0f);
    benchmark::DoNotOptimize(hit);
    // The mask wraps the index without a division: 1023 + 1 = 1024, and 1024 & 1023 = 0. It works
    // only for a power of two, so it must change together with the 1024 origins.
    i = (i + 1) & 1023;
  }
}
BENCHMARK(BM_RayCast)->Unit(benchmark::kNanosecond);

void BM_BareBulletRayTest(benchmark::State& state) {
  BareDrive drive(101);
  for (int i = 0; i < kWarmUpSteps; ++i) drive.Step();
  const auto origins = RayOrigins(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    const btVector3 from(origins[i].x, origins[i].y, origins[i].z);
    // Bullet takes two end points where our Raycast takes a direction and a length; 40 straight
    // down keeps both rays equal.
    const btVector3 to = from - btVector3(0, 40, 0);
    // Made anew for each ray, because the callback remembers the closest hit fraction so far and a
    // reused one would reject farther hits.
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    drive.world.rayTest(from, to, callback);
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
    i = (i + 1) & 1023;
  }
}
BENCHMARK(BM_BareBulletRayTest)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace physics_bench
