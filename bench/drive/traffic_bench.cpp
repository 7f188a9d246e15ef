// The drive frame at High traffic beside bare Bullet stepping the same bodies, and a traffic
// car handed out and taken back by its pool beside one created from its template and destroyed.
//
// BM_TrafficDriveFrame: the drive scene with "Terrain 1" in, traffic at High, after 20 s of
// traffic coming and going round the standing bus. Each iteration times one whole frame of
// game logic and physics (no renderer: nothing is drawn or made ready to draw). Afterwards the
// same Bullet world is stepped on its own, with nothing of the game around it;
// `bare_bullet_ms` is that per frame (50 steps a second against 60 frames),
// `frame_over_bullet` the ratio. Medians over tenths of a second (six frames, five steps),
// steadier than means on a busy machine.
// BM_TrafficPoolVsCreate: six "Car11" handed out and taken back, five times over, beside six
// made from the same template and destroyed as often, each round followed by the frame that
// finishes what they leave (end-of-frame frees, starts). The coming and going is timed on its
// own and the frame set against a plain frame: `pool_us` and `create_us` are the cost per car
// of each way, `pool_over_create` the ratio. Medians over the rounds; a frame's own ups and
// downs (a few hundred microseconds on a busy machine) would drown the cars in a sum.
// The three kinds of round take turns in an order that moves on by one each time, so that each
// meets the frames without a physics step (one in six at 50 steps a second) as often as the others.
#include <benchmark/benchmark.h>

#include "drive_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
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

// Cars that come and go together in one round of the pool bench.
constexpr int kChurn = 6;
// Times they come and go in one round, so that the cars weigh more than a frame's noise.
constexpr int kRepeats = 5;

// What a round costs: the cars' coming and going, and the frame after it.
struct RoundTimes {
  std::vector<double> ops;
  std::vector<double> frames;
};

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// The middle value: steadier than the mean on a busy machine.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The median of the sums of `size` consecutive values.
double MedianOfSums(const std::vector<double>& values, std::size_t size) {
  std::vector<double> sums;
  for (std::size_t i = 0; i + size <= values.size(); i += size) {
    sums.push_back(std::accumulate(values.begin() + static_cast<std::ptrdiff_t>(i),
                                   values.begin() + static_cast<std::ptrdiff_t>(i + size), 0.0));
  }
  return Median(sums);
}

struct TrafficWorld {
  TrafficWorld() {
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
};

void BM_TrafficDriveFrame(benchmark::State& state) {
  TrafficWorld world;
  if (!world.Loaded()) {
    state.SkipWithError("the drive scene did not come up with its first tile");
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = Clock::now();
    world.engine.Frame(kTrafficFrame);
    frames.push_back(Ms(start));
  }
  const game::TrafficStats& stats = game::TrafficStats::Of(world.engine);
  btDiscreteDynamicsWorld& bullet = platform::PhysicsWorld::Of(world.engine).bullet();
  std::vector<double> steps;
  for (int i = 0; i < 300; ++i) {
    const auto start = Clock::now();
    bullet.stepSimulation(1.0f / 50.0f, 0);
    steps.push_back(Ms(start));
  }
  // Six frames hold five steps: compare them in such groups, so that each median is of a whole
  // tenth of a second.
  const double bare_per_frame = MedianOfSums(steps, 5) / 6.0;
  const double frame = MedianOfSums(frames, 6) / 6.0;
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
  // "Car11": traffic never draws from its pool, which holds six, so the bench has it to itself.
  const platform::Template car = content::TrafficCarTemplates()[10];
  std::vector<platform::GameObject*> cars(kChurn);
  // Off the road beside the city, far behind the bus: nothing else reaches them.
  const auto place = [](int i) { return platform::Vec3(420.0f + 12.0f * static_cast<float>(i), 101.5f, 1030.0f); };
  // The cars come and go before the frame, which then does whatever they left for it.
  const auto round = [&](RoundTimes& into, const std::function<void()>& come, const std::function<void()>& go) {
    const auto start = Clock::now();
    for (int r = 0; r < kRepeats; ++r) {
      come();
      go();
    }
    into.ops.push_back(Ms(start));
    const auto frame = Clock::now();
    engine.Frame(kTrafficFrame);
    into.frames.push_back(Ms(frame));
  };
  RoundTimes plain, pooled, made;
  const std::function<void()> kinds[] = {
      [&] { round(plain, [] {}, [] {}); },
      [&] {
        round(
            pooled,
            [&] {
              for (int i = 0; i < kChurn; ++i)
                cars[i] = Orvik::RecyclerManager::Spawn(engine, "Car11", place(i), platform::math::Identity());
            },
            [&] {
              for (platform::GameObject* c : cars) Orvik::ObjectPoolingExtentions::Recycle(c);
            });
      },
      [&] {
        round(
            made,
            [&] {
              for (int i = 0; i < kChurn; ++i) cars[i] = engine.Instantiate(car, place(i), platform::math::Identity());
            },
            [&] {
              for (platform::GameObject* c : cars) engine.Destroy(c);
            });
      },
  };
  int turn = 0;
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) kinds[(turn + k) % 3]();
    turn = (turn + 1) % 3;
  }
  const double base = Median(plain.frames);
  const auto per_car = [&](const RoundTimes& times) {
    return (Median(times.ops) + std::max(0.0, Median(times.frames) - base)) / (kChurn * kRepeats) * 1e3;
  };
  const double pool = per_car(pooled);
  const double create = per_car(made);
  state.counters["pool_us"] = pool;
  state.counters["create_us"] = create;
  state.counters["pool_over_create"] = create > 0.0 ? pool / create : 0.0;
}
BENCHMARK(BM_TrafficPoolVsCreate)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace traffic_bench
