// Frame times of the drive scene while a tile changes, beside plain drive frames, and the memory
// a drive over the whole road keeps.
//
// A tile change here is what the drive does after the next-tile prompt: "Terrain 2" loads
// additively while "Terrain 1" is in, then "Terrain 1" unloads. Every frame from the start of
// the load until the old tile is gone is timed on its own; the counters are the longest and the
// mean of them, in milliseconds. Arg 0 is the first visit (nothing cached yet, a fresh engine),
// arg 1 a later visit of the same tiles in the same engine. The "Drawn" runs draw every frame
// as the game window does: the 3D view and the HUD with OpenGL into an offscreen 1280×720
// window (on this machine: Mesa's software renderer), then the swap; the others use the null
// renderer, which shows the game's own work alone. The drive frames also count the triangles
// and draw calls of their last frame and the CPU time of all threads per frame (with
// LP_NUM_THREADS=0 the software renderer draws on the main thread, and the frame time is the
// whole drawing work). With BENCH_DRIVE_FRAMES set, every tile change prints the time of each
// of its frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "drive_world.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/gl_backend.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/ui_layer.hpp"
#include "platform/render/window.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_scene.hpp"

namespace {

using bench_drive::DriveWorld;
using bench_drive::DrawingWindow;
using bench_drive::MakeWorld;
using bench_drive::Prepare;

// CPU time of the whole process so far, in milliseconds.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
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
    world = MakeWorld(drawn);
    world->ChangeTile("Terrain 1", "Terrain 2");  // fill the caches once
    world->ChangeTile("Terrain 2", "Terrain 1");
  }
  for (auto _ : state) {
    if (!revisit) {
      state.PauseTiming();
      world.reset();
      Prepare();
      world = MakeWorld(drawn);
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

// Memory while driving the whole road and back in one engine: heap in use (glibc's count of
// bytes handed out, in kB) and live meshes after each tile change, with only the new tile in.
// The counters are those after the first change and the highest after any later one: with the
// tiles' parts bounded to the last two visits, the road and back ends where it began.
// With BENCH_DRIVE_FRAMES set, every change prints its figures.
void BM_TileRoadMemory(benchmark::State& state) {
  for (auto _ : state) {
    Prepare();
    DriveWorld world(std::make_unique<platform::NullBackend>(), nullptr);
    std::vector<int> road;
    for (int n = 2; n <= 8; ++n) road.push_back(n);
    for (int n = 7; n >= 1; --n) road.push_back(n);
    for (int n = 2; n <= 8; ++n) road.push_back(n);
    int current = 1;
    double first_heap = 0.0, first_meshes = 0.0, most_heap = 0.0, most_meshes = 0.0;
    for (const int next : road) {
      world.ChangeTile(("Terrain " + std::to_string(current)).c_str(), ("Terrain " + std::to_string(next)).c_str());
      current = next;
      const double heap = static_cast<double>(mallinfo2().uordblks) / 1024.0;
      const double meshes = static_cast<double>(platform::Mesh::liveCount());
      if (first_heap == 0.0) {
        first_heap = heap;
        first_meshes = meshes;
      } else {
        most_heap = std::max(most_heap, heap);
        most_meshes = std::max(most_meshes, meshes);
      }
      if (std::getenv("BENCH_DRIVE_FRAMES")) std::fprintf(stderr, "tile %d: heap %.0f kB, %.0f meshes\n", next, heap, meshes);
    }
    state.counters["heap_kb_first"] = first_heap;
    state.counters["heap_kb_most"] = most_heap;
    state.counters["meshes_first"] = first_meshes;
    state.counters["meshes_most"] = most_meshes;
  }
}
BENCHMARK(BM_TileRoadMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Frames with one tile loaded and nothing changing.
void DriveFrame(benchmark::State& state, bool drawn) {
  if (drawn && !DrawingWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  Prepare();
  std::unique_ptr<DriveWorld> made = MakeWorld(drawn);
  DriveWorld& world = *made;
  if (!world.Loaded("Terrain 1") || !world.engine.FindWithTag("Player")) {
    state.SkipWithError("the drive scene did not come up with its vehicle and first tile");
    return;
  }
  state.counters["objects"] = static_cast<double>(world.engine.objectCount());
  std::vector<double> frames;
  const double cpu_before = ProcessCpuMs();
  for (auto _ : state) frames.push_back(world.TimedFrame());
  const double cpu_per_frame = (ProcessCpuMs() - cpu_before) / static_cast<double>(std::max<std::size_t>(frames.size(), 1));
  Report(state, frames, frames.size());
  // The work of every thread, the software renderer's helpers too: what a frame costs the
  // machine, beside how long it took.
  state.counters["cpu_all_threads_ms"] = cpu_per_frame;
  state.counters.erase("frames");
  world.CountLastFrame(state);
}

void BM_DriveFrame(benchmark::State& state) { DriveFrame(state, false); }
void BM_DriveFrameDrawn(benchmark::State& state) { DriveFrame(state, true); }
BENCHMARK(BM_DriveFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_DriveFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
