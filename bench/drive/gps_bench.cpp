// What the route guidance costs a drawn drive frame: the same drive at the default graphics level,
// timed in blocks of frames with the GPS line, the map view's camera and the HUD's map switched
// off and on, the blocks interleaved so that both see the same machine. The counters are the two
// means and the extra share of the frame (on / off − 1), by the wall clock and by the process's
// processor time, which are also printed; the map view is meant to stay within 15 % of the frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "drive_world.hpp"
#include "platform/render/line_renderer.hpp"

// Named, so that its helpers do not meet the other cases' in a unity build.
namespace gps_bench {

using bench_drive::DriveWorld;

constexpr int kBlocks = 8;
constexpr int kFramesPerBlock = 40;

// Processor time of the whole process (llvmpipe's drawing threads included), in milliseconds:
// steadier than the wall clock on a machine shared with other work.
double ProcessMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Mean(const std::vector<double>& frames) {
  double total = 0.0;
  for (const double ms : frames) total += ms;
  return frames.empty() ? 0.0 : total / static_cast<double>(frames.size());
}

void BM_GpsAndMinimap(benchmark::State& state) {
  if (!bench_drive::DrawingWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  bench_drive::Prepare();
  std::unique_ptr<DriveWorld> world = bench_drive::MakeWorld(true);
  platform::GameObject* gps = world->engine.Find("GPS");
  platform::GameObject* camera = world->engine.Find("CameraMinimap");
  platform::GameObject* corner = world->engine.Find("Canvas/Minimap");
  const auto* line = gps ? gps->GetComponent<platform::LineRenderer>() : nullptr;
  if (!world->Loaded("Terrain 1") || !line || !camera || !corner) {
    state.SkipWithError("the drive scene did not come up with its first tile, GPS and minimap");
    return;
  }
  if (line->positionCount() < 2) {
    state.SkipWithError("the GPS drew no line");
    return;
  }
  std::vector<double> off, on, off_cpu, on_cpu;
  for (auto _ : state) {
    for (int block = 0; block < kBlocks; ++block) {
      const bool shown = block % 2 == 1;
      for (platform::GameObject* object : {gps, camera, corner}) object->SetActive(shown);
      for (int i = 0; i < 5; ++i) world->TimedFrame();  // the switch's own frames settle
      std::vector<double>& into = shown ? on : off;
      std::vector<double>& into_cpu = shown ? on_cpu : off_cpu;
      for (int i = 0; i < kFramesPerBlock; ++i) {
        const double cpu = ProcessMs();
        into.push_back(world->TimedFrame());
        into_cpu.push_back(ProcessMs() - cpu);
      }
    }
  }
  const double off_ms = Mean(off), on_ms = Mean(on);
  const double extra = off_ms > 0.0 ? on_ms / off_ms - 1.0 : 0.0;
  state.counters["off_frame_ms"] = off_ms;
  state.counters["on_frame_ms"] = on_ms;
  const double off_cpu_ms = Mean(off_cpu), on_cpu_ms = Mean(on_cpu);
  const double cpu_extra = off_cpu_ms > 0.0 ? on_cpu_ms / off_cpu_ms - 1.0 : 0.0;
  state.counters["extra_share"] = extra;
  state.counters["cpu_extra_share"] = cpu_extra;
  std::fprintf(stderr,
               "GPS line and minimap, drawn: %.3f ms without, %.3f ms with, %+.1f %% of the frame; processor time "
               "%.3f ms, %.3f ms, %+.1f %%\n",
               off_ms, on_ms, 100.0 * extra, off_cpu_ms, on_cpu_ms, 100.0 * cpu_extra);
}
BENCHMARK(BM_GpsAndMinimap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace gps_bench
