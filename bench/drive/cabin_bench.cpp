// What the cabin costs a drive frame: the same drive, with the pickup (the vehicle with strobe
// lamps), timed in blocks of frames with every cabin feature off (lamps, hazard lights, wipers,
// strobes and the engine sound stopped) and with all of them on, the blocks interleaved so that
// both see the same machine. The counters are the two means and their ratio (on / off), which
// is also printed. Arg 0 uses the null renderer (the game's own work and the audio), arg 1
// draws every frame with OpenGL into the offscreen window at the default graphics level
// (Simple: the lamps' lit surfaces and the strobe sheet), arg 2 at Good, where the headlight
// beams and the detail lamps cast their light on the road too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "drive/game_manager.hpp"
#include "drive_world.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/prefs/player_prefs.hpp"

namespace {

using bench_drive::DriveWorld;

constexpr int kPickup = 3;  // its place in assets/vehicles/list.json
constexpr int kBlocks = 6;

// Switches every cabin feature on or off; each Tombol handler toggles.
void SetCabin(game::GameManager& gm, platform::AudioSource* engine_sound, bool on) {
  if (game::GameManager::LampuOn != on) gm.TombolLampuUtama();
  if (gm.isHazard != on) gm.TombolLampuHazard();
  if (gm.isWiper != on) gm.TombolWiper();
  if (gm.isStrobo != on) gm.TombolLampuStrobo();
  if (engine_sound && engine_sound->isPlaying() != on) {
    if (on) {
      engine_sound->Play();
    } else {
      engine_sound->Stop();
    }
  }
}

double Mean(const std::vector<double>& frames) {
  double total = 0.0;
  for (const double ms : frames) total += ms;
  return frames.empty() ? 0.0 : total / static_cast<double>(frames.size());
}

void BM_CabinFeatures(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  const bool good = state.range(0) == 2;
  if (drawn && !bench_drive::DrawingWindow()) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  bench_drive::Prepare();
  platform::PlayerPrefs::SetInt("CarID", kPickup);
  if (good) platform::PlayerPrefs::SetString("Graphic", "Good");
  std::unique_ptr<DriveWorld> world = bench_drive::MakeWorld(drawn);
  auto* gm = world->engine.FindObjectOfType<game::GameManager>();
  platform::GameObject* player = world->engine.FindWithTag("Player");
  if (!world->Loaded("Terrain 1") || !gm || !player) {
    state.SkipWithError("the drive scene did not come up with its vehicle and first tile");
    return;
  }
  // The engine loop plays on the vehicle's child "EngineSound".
  platform::AudioSource* engine_sound = nullptr;
  for (platform::AudioSource* source : player->GetComponentsInChildren<platform::AudioSource>()) {
    if (source->gameObject().name() == "EngineSound") engine_sound = source;
  }
  // Drawn frames take tens of milliseconds, the game's own work alone a few hundredths.
  const int frames_per_block = drawn ? 40 : 400;
  std::vector<double> off, on;
  for (auto _ : state) {
    for (int block = 0; block < kBlocks; ++block) {
      const bool lit = block % 2 == 1;
      SetCabin(*gm, engine_sound, lit);
      for (int i = 0; i < 5; ++i) world->TimedFrame();  // the switch's own frames settle
      std::vector<double>& into = lit ? on : off;
      for (int i = 0; i < frames_per_block; ++i) into.push_back(world->TimedFrame());
    }
  }
  const double off_ms = Mean(off), on_ms = Mean(on);
  const double ratio = off_ms > 0.0 ? on_ms / off_ms : 0.0;
  state.counters["off_frame_ms"] = off_ms;
  state.counters["on_frame_ms"] = on_ms;
  state.counters["on_over_off"] = ratio;
  std::fprintf(stderr, "cabin features %s: %.3f ms off, %.3f ms on, ratio %.3f\n",
               good ? "drawn at Good" : drawn ? "drawn" : "not drawn", off_ms, on_ms, ratio);
}
BENCHMARK(BM_CabinFeatures)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
