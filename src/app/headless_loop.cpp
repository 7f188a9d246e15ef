#include "app/headless_loop.hpp"

#include <chrono>
#include <memory>

#include "app/shutdown_signal.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/render_system.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/screen.hpp"

namespace app {

int RunHeadless(platform::Engine& engine, const Options& options, FrameStats& stats) {
  constexpr float kFrameSeconds = 1.0f / 60.0f;
  // The same systems as in a window, with outputs that go nowhere: the game runs
  // the same code paths, only nothing reaches a screen or a speaker.
  platform::Audio::Open(platform::Audio::Mode::kHeadless);
  platform::AudioSystem audio(engine);
  engine.AddSystem(&audio);
  platform::RenderSystem renderer(engine, std::make_unique<platform::NullBackend>());
  renderer.SetSurfaceSize(options.width, options.height);
  platform::ui::Screen::SetSize(platform::Vec2(options.width, options.height));

  const long frames = options.frames.value_or(kDefaultHeadlessFrames);
  for (long i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(kFrameSeconds);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    stats.Record(took.count());
    platform::UrlOpener::Reap();
    if (ShutdownSignal() != 0) break;
    if (options.stopWhen && options.stopWhen()) break;
    if (engine.quitRequested()) break;
  }
  engine.RemoveSystem(&audio);
  return 0;
}

}  // namespace app
