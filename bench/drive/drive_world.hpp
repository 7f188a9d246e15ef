// The drive scene for the drive benchmarks: "Play" with its first tile in, stepped a frame at a
// time, drawn into an offscreen window with its HUD or by the null renderer.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/game_scenes.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_audio_backend.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/prefs/player_prefs.hpp"
#include "platform/render/gl_backend.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/ui_layer.hpp"
#include "platform/render/window.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_scene.hpp"

namespace bench_drive {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

// The offscreen window the drawn runs draw into, opened once; nullptr when there is no GL.
inline platform::Window* DrawingWindow() {
  static std::unique_ptr<platform::Window> window = [] {
    platform::WindowError error;
    return platform::Window::Open(platform::WindowOptions{"bench_drive", kWidth, kHeight, true, false}, error);
  }();
  return window.get();
}

// The drive scene with its first tile in; drawn into `window` with its HUD when one is given.
class DriveWorld {
 public:
  DriveWorld(std::unique_ptr<platform::RenderBackend> backend, platform::Window* window)
      : renderer_(engine, std::move(backend)), window_(window),
        ui_layer_(platform::Resources::Of(engine), renderer_.glyphTextures()) {
    renderer_.SetSurfaceSize(kWidth, kHeight);
    if (window_) {
      platform::ui::Screen::SetSize(platform::Vec2(kWidth, kHeight));
      renderer_.SetScreenSource([this](std::vector<platform::ScreenBatch>& batches, platform::Vec2) {
        for (const platform::ui::DrawList& list : platform::ui::UiScene::BuildDrawLists(engine)) ui_layer_.Append(list, batches);
      });
    }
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
    if (window_) window_->Swap();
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

  // Counts the triangles and draw calls of the last frame's cameras.
  void CountLastFrame(benchmark::State& state) const {
    double triangles = 0.0, draws = 0.0;
    for (const platform::CameraPass& pass : renderer_.lastFrame().passes) {
      for (const std::vector<platform::DrawItem>* items : {&pass.list.opaque, &pass.list.transparent}) {
        for (const platform::DrawItem& item : *items) triangles += static_cast<double>(item.mesh->indices().size() / 3);
        draws += static_cast<double>(items->size());
      }
    }
    state.counters["triangles"] = triangles;
    state.counters["draws"] = draws;
  }

  platform::Engine engine;

 private:
  platform::RenderSystem renderer_;
  platform::Window* window_;
  platform::UiLayer ui_layer_;
};

// A fresh drive world, drawn with OpenGL into the offscreen window or by the null renderer.
inline std::unique_ptr<DriveWorld> MakeWorld(bool drawn) {
  if (drawn) return std::make_unique<DriveWorld>(platform::GlBackend::Create(), DrawingWindow());
  return std::make_unique<DriveWorld>(std::make_unique<platform::NullBackend>(), nullptr);
}

// A fresh in-memory profile: the first route, the default money, the null audio backend.
inline void Prepare() {
  platform::Audio::Use(std::make_unique<platform::NullAudioBackend>());
  platform::PlayerPrefs::InstallMemoryStore();
  platform::PlayerPrefs::SetInt("Currency", 5000);
  platform::PlayerPrefs::SetString("Origin", "Satu");
  platform::PlayerPrefs::SetInt("OriginID", 1);
  platform::PlayerPrefs::SetString("Destination", "Dua");
  platform::PlayerPrefs::SetInt("DestinationID", 2);
}

}  // namespace bench_drive
