// Handing a pooled traffic car out and back against creating and destroying a copy.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/kits/waypoints_holder.hpp"
#include "pools/recycler_manager.hpp"
#include "traffic_car.hpp"

namespace {

// The lane the cars follow when they are out.
platform::Ref<platform::WaypointsHolder> MakeLane(platform::Engine& engine) {
  auto* lane = engine.CreateGameObject("Lane")->AddComponent<platform::WaypointsHolder>();
  for (int i = 0; i < 8; ++i) lane->AddWorldPoint({10.0f, 0.0f, 20.0f + 10.0f * static_cast<float>(i)});
  return lane;
}

constexpr int kFramesEvery = 64;

// Cars come out at the points of a row, as a spawner fills a lane: copies that wait for the
// end of the frame to be freed do not pile up on one spot in the physics world.
platform::Vec3 SpawnPoint(int n) { return {10.0f + 8.0f * static_cast<float>(n % kFramesEvery), 0.0f, 20.0f}; }

void BM_PoolSpawnDespawn(benchmark::State& state) {
  platform::Engine engine;
  auto* registry = engine.CreateGameObject("Pools")->AddComponent<Orvik::RecyclerManager>(
      std::vector<Orvik::RecycleBin>{Orvik::RecycleBin("Car1", 4, pool_bench::TrafficCarTemplate(MakeLane(engine)), 4)});
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);
  int n = 0;
  const platform::Quat facing(1.0f, 0.0f, 0.0f, 0.0f);
  for (auto _ : state) {
    platform::GameObject* car = registry->GetByLabel("Car1", SpawnPoint(n), facing);
    Orvik::ObjectPoolingExtentions::Recycle(car);
    if (++n % kFramesEvery == 0) engine.Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_PoolSpawnDespawn);

void BM_CreateDestroyCopy(benchmark::State& state) {
  platform::Engine engine;
  const platform::Template source = pool_bench::TrafficCarTemplate(MakeLane(engine));
  int n = 0;
  const platform::Quat facing(1.0f, 0.0f, 0.0f, 0.0f);
  for (auto _ : state) {
    platform::GameObject* car = engine.Instantiate(source, SpawnPoint(n), facing);
    engine.Destroy(car);
    // Destroyed objects are freed at the end of a frame.
    if (++n % kFramesEvery == 0) engine.Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_CreateDestroyCopy);

}  // namespace
