// Frame times of the drive scene while a tile changes, beside plain drive frames.
//
// A tile change here is what the drive does after the next-tile prompt: "Terrain 2" loads
// additively while "Terrain 1" is in, then "Terrain 1" unloads. Every frame from the start of
// the load until the old tile is gone is timed on its own; the counters are the longest and the
// mean of them, in milliseconds. Arg 0 is the first visit (nothing cached yet, a fresh engine),
// arg 1 a later visit of the same tiles in the same engine. The "Drawn" runs draw every frame
// with OpenGL into an offscreen 1280×720 window (on this machine: Mesa's software renderer),
// the others with the null renderer, which shows the game's own work alone. With
// BENCH_DRIVE_FRAMES set, every tile change prints the time of each of its frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/game_scenes.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/gl_backend.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/window.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The offscreen window the drawn runs draw into, opened once; nullptr when there is no GL.
platform::Window* DrawingWindow() {
  static std::unique_ptr<platform::Window> window = [] {
    platform::WindowError error;
    return platform::Window::Open(platform::WindowOptions{"bench_drive", kWidth, kHeight, true, false}, error);
  }();
  return window.get();
}

std::unique_ptr<platform::RenderBackend> Backend(bool drawn) {
  if (drawn) return platform::GlBackend::Create();
  return std::make_unique<platform::NullBackend>();
}

// The drive scene with its first tile in, drawn by the null renderer.
class DriveWorld {
 public:
  explicit DriveWorld(std::unique_ptr<platform::RenderBackend> backend) : renderer_(engine, std::move(backend)) {
    renderer_.SetSurfaceSize(kWidth, kHeight);
    content::RegisterGameContent(engine);
    engine.scenes().LoadAsync("Play");
    for (int i = 0; i < 600 && !Loaded("Terrain 1"); ++i) engine.Frame(kFrame);
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);  // fades and first frames settle
  }

  bool Loaded(const char* name) {
    const platform::Scene* scene = engine.scenes().GetSceneByName(name);
    return scene && scene->isLoaded();
  }

  // Times one frame, in milliseconds.
  double TimedFrame() {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  // Changes from tile `from` to tile `to` and gives the time of every frame it took.
  std::vector<double> ChangeTile(const char* from, const char* to) {
    std::vector<double> frames;
    auto loading = engine.scenes().LoadAsync(to, platform::LoadSceneMode::Additive);
    while (!loading->isDone() && frames.size() < 600) frames.push_back(TimedFrame());
    auto unloading = engine.scenes().UnloadAsync(from);
    while (!unloading->isDone() && frames.size() < 1200) frames.push_back(TimedFrame());
    for (int i = 0; i < 3; ++i) frames.push_back(TimedFrame());  // the first frames of the new tile
    if (std::getenv("BENCH_DRIVE_FRAMES")) {
      for (const double ms : frames) std::fprintf(stderr, "%.2f ", ms);
      std::fprintf(stderr, "\n");
    }
    return frames;
  }

  platform::Engine engine;

 private:
  platform::RenderSystem renderer_;
};

void Prepare() {
  platform::Audio::Use(std::make_unique<platform::NullAudioBackend>());
  platform::PlayerPrefs::InstallMemoryStore();
  platform::PlayerPrefs::SetInt("Currency", 5000);
  platform::PlayerPrefs::SetString("Origin", "Satu");
  platform::PlayerPrefs::SetInt("OriginID", 1);
  platform::PlayerPrefs::SetString("Destination", "Dua");
  platform::PlayerPrefs::SetInt("DestinationID", 2);
}

void Report(benchmark::State& state, const std::vector<double>& frames, std::size_t changes) {
  double longest = 0.0, total = 0.0;
  for (const double ms : frames) {
    longest = std::max(longest, ms);
    total += ms;
  }
  state.counters["max_frame_ms"] = longest;
  state.counters["mean_frame_ms"] = frames.empty() ? 0.0 : total / static_cast<double>(frames.size());
  state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(std::max<std::size_t>(changes, 1));
}

void TileChange(benchmark::State& state, bool drawn) {
  if (drawn && !DrawingWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  const bool revisit = state.range(0) != 0;
  std::vector<double> all;
  std::size_t changes = 0;
  std::unique_ptr<DriveWorld> world;
  if (revisit) {
    Prepare();
    world = std::make_unique<DriveWorld>(Backend(drawn));
    world->ChangeTile("Terrain 1", "Terrain 2");  // fill the caches once
    world->ChangeTile("Terrain 2", "Terrain 1");
  }
  for (auto _ : state) {
    if (!revisit) {
      state.PauseTiming();
      world.reset();
      Prepare();
      world = std::make_unique<DriveWorld>(Backend(drawn));
      state.ResumeTiming();
    }
    const bool forth = !revisit || changes % 2 == 0;
    const std::vector<double> frames = forth ? world->ChangeTile("Terrain 1", "Terrain 2") : world->ChangeTile("Terrain 2", "Terrain 1");
    all.insert(all.end(), frames.begin(), frames.end());
    ++changes;
  }
  Report(state, all, changes);
}

void BM_TileChange(benchmark::State& state) { TileChange(state, false); }
void BM_TileChangeDrawn(benchmark::State& state) { TileChange(state, true); }
BENCHMARK(BM_TileChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TileChangeDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames with one tile loaded and nothing changing.
void DriveFrame(benchmark::State& state, bool drawn) {
  if (drawn && !DrawingWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  Prepare();
  DriveWorld world(Backend(drawn));
  if (!world.Loaded("Terrain 1") || !world.engine.FindWithTag("Player")) {
    state.SkipWithError("the drive scene did not come up with its vehicle and first tile");
    return;
  }
  state.counters["objects"] = static_cast<double>(world.engine.objectCount());
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(world.TimedFrame());
  Report(state, frames, frames.size());
  state.counters.erase("frames");
}

void BM_DriveFrame(benchmark::State& state) { DriveFrame(state, false); }
void BM_DriveFrameDrawn(benchmark::State& state) { DriveFrame(state, true); }
BENCHMARK(BM_DriveFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_DriveFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
