// The drive frame at High traffic beside bare Bullet stepping the same bodies, and a traffic
// car handed out and taken back by its pool beside one created from its template and destroyed.
//
// BM_TrafficDriveFrame: the drive scene with "Terrain 1" in, traffic at High, after 20 s of
// traffic coming and going round the standing bus. Each iteration times one whole frame of game
// logic and physics (the null renderer: nothing is drawn). Afterwards the same Bullet world is
// stepped on its own, with nothing of the game around it; `bare_bullet_ms` is that per frame
// (50 steps a second against 60 frames), `frame_over_bullet` the ratio.
// BM_TrafficPoolVsCreate: `pool_us` one hand-out and take-back of a "Car1" within a frame,
// `create_us` one copy made from the same template and destroyed (the memory it frees at the
// frame's end is not counted), `pool_over_create` the ratio.
#include <benchmark/benchmark.h>

#include "drive_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "content/game_scenes.hpp"
#include "content/traffic/traffic_cars.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/render_system.hpp"
#include "pools/recycler_manager.hpp"
#include "traffic/traffic_stats.hpp"

namespace traffic_bench {

constexpr float kTrafficFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

struct TrafficWorld {
  TrafficWorld() : renderer(engine, std::make_unique<platform::NullBackend>()) {
    bench_drive::Prepare();
    platform::PlayerPrefs::SetString("Traffic", "High");
    content::RegisterGameContent(engine);
    engine.scenes().LoadAsync("Play");
    for (int i = 0; i < 600 && !Loaded(); ++i) engine.Frame(kTrafficFrame);
    for (int i = 0; i < 60 * 20; ++i) engine.Frame(kTrafficFrame);  // traffic fills and flows
  }
  bool Loaded() {
    const platform::Scene* scene = engine.scenes().GetSceneByName("Terrain 1");
    return scene && scene->isLoaded();
  }
  platform::Engine engine;
  platform::RenderSystem renderer;
};

void BM_TrafficDriveFrame(benchmark::State& state) {
  TrafficWorld world;
  if (!world.Loaded()) {
    state.SkipWithError("the drive scene did not come up with its first tile");
    return;
  }
  double total = 0.0;
  std::size_t frames = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    world.engine.Frame(kTrafficFrame);
    total += Ms(start);
    ++frames;
  }
  const game::TrafficStats& stats = game::TrafficStats::Of(world.engine);
  btDiscreteDynamicsWorld& bullet = platform::PhysicsWorld::Of(world.engine).bullet();
  constexpr int kSteps = 300;
  const auto start = Clock::now();
  for (int i = 0; i < kSteps; ++i) bullet.stepSimulation(1.0f / 50.0f, 0);
  const double bare_per_frame = Ms(start) / kSteps * (50.0 / 60.0);
  const double frame = total / static_cast<double>(std::max<std::size_t>(frames, 1));
  state.counters["frame_ms"] = frame;
  state.counters["bare_bullet_ms"] = bare_per_frame;
  state.counters["frame_over_bullet"] = bare_per_frame > 0.0 ? frame / bare_per_frame : 0.0;
  state.counters["cars_active"] = static_cast<double>(stats.active);
  state.counters["bodies"] = static_cast<double>(platform::PhysicsWorld::Of(world.engine).bodyCount());
}
BENCHMARK(BM_TrafficDriveFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_TrafficPoolVsCreate(benchmark::State& state) {
  TrafficWorld world;
  platform::Engine& engine = world.engine;
  const platform::Template car = content::TrafficCarTemplates().front();
  const platform::Vec3 at(500.0f, 101.0f, 1002.0f);  // on the road, far behind the bus
  double pool_ms = 0.0, create_ms = 0.0;
  int rounds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    platform::GameObject* pooled = Orvik::RecyclerManager::Spawn(engine, "Car1", at, platform::math::Identity());
    Orvik::ObjectPoolingExtentions::Recycle(pooled);
    pool_ms += Ms(start);
    start = Clock::now();
    platform::GameObject* made = engine.Instantiate(car, at, platform::math::Identity());
    engine.Destroy(made);
    create_ms += Ms(start);
    engine.Frame(kTrafficFrame);  // untimed: both leave what they let go of at the frame's end
    ++rounds;
  }
  const double pool = pool_ms / rounds * 1e3;
  const double create = create_ms / rounds * 1e3;
  state.counters["pool_us"] = pool;
  state.counters["create_us"] = create;
  state.counters["pool_over_create"] = create > 0.0 ? pool / create : 0.0;
}
BENCHMARK(BM_TrafficPoolVsCreate)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace traffic_bench
