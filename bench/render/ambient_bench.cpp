// Drawn drive frames with and without the living world's extras, each pair in the same world
// so that only the extras differ.
//
// BM_ParticlesDrawn: the drive scene with "Terrain 1", drawn into the offscreen window at 1280x720
// from the follow camera at the graphics level Good. Ten particle systems of 200 live smoke puffs each (2,000 in all) stand
// in view round the bus; frames alternate with them shown and hidden. `without_ms` and `with_ms`
// are the mean frame times, `ratio` the one over the other.
// BM_AmbientTileDrawn: the same drive frame with the tile's "Ambient" group (its animals, people,
// cyclists, flags and picture boards) shown and hidden in turn: `bare_ms`, `props_ms`, `ratio`.
#include <benchmark/benchmark.h>

#include "drive_world.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.hpp"
#include "platform/render/particle_system.hpp"

namespace ambient_bench {

using bench_drive::DriveWorld;

double Mean(const std::vector<double>& v) {
  double sum = 0.0;
  for (const double x : v) sum += x;
  return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// Runs frames in pairs, `toggle(true)` before one and `toggle(false)` before the other.
void Pairs(benchmark::State& state, DriveWorld& world, const std::function<void(bool)>& toggle, const char* off, const char* on) {
  std::vector<double> shown, hidden;
  for (auto _ : state) {
    toggle(false);
    hidden.push_back(world.TimedFrame());
    toggle(true);
    shown.push_back(world.TimedFrame());
  }
  state.counters[off] = Mean(hidden);
  state.counters[on] = Mean(shown);
  state.counters["ratio"] = Mean(hidden) > 0.0 ? Mean(shown) / Mean(hidden) : 0.0;
}

std::unique_ptr<DriveWorld> DrawnWorld(benchmark::State& state) {
  if (!bench_drive::DrawingWindow()) {
    state.SkipWithError("no OpenGL window");
    return nullptr;
  }
  bench_drive::Prepare();
  auto world = bench_drive::MakeWorld(true);
  if (!world->Loaded("Terrain 1") || !world->engine.FindWithTag("Player")) {
    state.SkipWithError("the drive scene did not come up with its vehicle and first tile");
    return nullptr;
  }
  return world;
}

void BM_ParticlesDrawn(benchmark::State& state) {
  auto world = DrawnWorld(state);
  if (!world) return;
  platform::Engine& engine = world->engine;
  // At "Good", where every particle asked for is emitted.
  engine.SetQualityLevel(3);
  const platform::Vec3 bus = engine.FindWithTag("Player")->transform().position();
  platform::GameObject* holder = engine.CreateGameObject("Bench Smoke");
  constexpr int kSystems = 10, kEach = 200;
  for (int i = 0; i < kSystems; ++i) {
    platform::GameObject* object = engine.CreateGameObject("Smoke " + std::to_string(i), &holder->transform());
    object->transform().SetPosition(bus + platform::Vec3(6.0f + 4.0f * static_cast<float>(i), 1.5f, static_cast<float>(i % 3) - 1.0f));
    auto* smoke = object->AddComponent<platform::ParticleSystem>();
    smoke->seed = static_cast<std::uint64_t>(i + 1);
    smoke->rateOverTime = 0.0f;
    smoke->maxParticles = kEach;
    smoke->startLifetime = platform::Vec2(1e6f);
    smoke->startSpeed = platform::Vec2(0.0f);
    smoke->startSize = platform::Vec2(0.4f, 0.9f);
    smoke->shape = platform::ParticleShape::Sphere;
    smoke->radius = 1.5f;
    smoke->colorOverLifetime.keys = {{0.0f, platform::Color(0.4f, 0.4f, 0.42f, 0.5f)}, {1.0f, platform::Color(0.4f, 0.4f, 0.42f, 0.5f)}};
    smoke->Emit(kEach);
  }
  engine.Frame(bench_drive::kFrame);
  std::size_t live = 0;
  for (auto* system : holder->GetComponentsInChildren<platform::ParticleSystem>()) live += system->particleCount();
  state.counters["particles"] = static_cast<double>(live);
  Pairs(state, *world, [&](bool on) { holder->SetActive(on); }, "without_ms", "with_ms");
}
BENCHMARK(BM_ParticlesDrawn)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_AmbientTileDrawn(benchmark::State& state) {
  auto world = DrawnWorld(state);
  if (!world) return;
  platform::GameObject* ambient = world->engine.Find("Ambient");
  if (!ambient) {
    state.SkipWithError("the tile has no ambient props");
    return;
  }
  state.counters["props"] = static_cast<double>(ambient->transform().childCount());
  Pairs(state, *world, [&](bool on) { ambient->SetActive(on); }, "bare_ms", "props_ms");
}
BENCHMARK(BM_AmbientTileDrawn)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace ambient_bench
