// Handing a pooled traffic car out and back against creating and destroying a copy.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "pools/recycler_manager.hpp"

namespace {

class Wheel : public platform::Behaviour {
 public:
  void Update() override { spin += 1.0f; }
  float spin = 0.0f;
};

class CarBody : public platform::Behaviour {
 public:
  void FixedUpdate() override {}
  void Update() override {}
};

// Shaped like a traffic car: a body with four wheels, lamps and a sensor.
platform::Template TrafficCarTemplate() {
  return {"Traffic Car", [](platform::Engine& engine) {
            platform::GameObject* car = engine.CreateGameObject("Traffic Car");
            car->SetTag("Car");
            car->AddComponent<CarBody>();
            for (const char* name : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
              engine.CreateGameObject(name, &car->transform())->AddComponent<Wheel>();
            }
            for (const char* name : {"Body", "Lamp L", "Lamp R", "Brake Lamps", "Front Sensor"}) {
              engine.CreateGameObject(name, &car->transform());
            }
            return car;
          }};
}

constexpr int kFramesEvery = 64;

void BM_PoolSpawnDespawn(benchmark::State& state) {
  platform::Engine engine;
  auto* registry = engine.CreateGameObject("Pools")->AddComponent<Orvik::RecyclerManager>(
      std::vector<Orvik::RecycleBin>{Orvik::RecycleBin("Car1", 4, TrafficCarTemplate(), 4)});
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);
  int n = 0;
  const platform::Quat facing(1.0f, 0.0f, 0.0f, 0.0f);
  for (auto _ : state) {
    platform::GameObject* car = registry->GetByLabel("Car1", {10.0f, 0.0f, 20.0f}, facing);
    Orvik::ObjectPoolingExtentions::Recycle(car);
    if (++n % kFramesEvery == 0) engine.Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_PoolSpawnDespawn);

void BM_CreateDestroyCopy(benchmark::State& state) {
  platform::Engine engine;
  const platform::Template source = TrafficCarTemplate();
  int n = 0;
  const platform::Quat facing(1.0f, 0.0f, 0.0f, 0.0f);
  for (auto _ : state) {
    platform::GameObject* car = engine.Instantiate(source, {10.0f, 0.0f, 20.0f}, facing);
    engine.Destroy(car);
    // Destroyed objects are freed at the end of a frame.
    if (++n % kFramesEvery == 0) engine.Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_CreateDestroyCopy);

}  // namespace
