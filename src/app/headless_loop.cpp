#include "app/headless_loop.hpp"

#include <SDL.h>

#include <chrono>
#include <memory>

#include "app/shutdown_signal.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/input/input.hpp"
#include "platform/input/ui_pointer_feed.hpp"
#include "platform/render/null_backend.hpp"
#include "platform/render/render_system.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/screen.hpp"

namespace app {

int RunHeadless(platform::Engine& engine, const Options& options, FrameStats& stats, RunTape& tape) {
  constexpr float kFrameSeconds = 1.0f / 60.0f;
  // The same systems as in a window, with outputs that go nowhere: the game runs
  // the same code paths, only nothing reaches a screen or a speaker.
  platform::Audio::Open(platform::Audio::Mode::kHeadless);
  platform::AudioSystem audio(engine);
  engine.AddSystem(&audio);
  platform::RenderSystem renderer(engine, std::make_unique<platform::NullBackend>());
  renderer.SetSurfaceSize(options.width, options.height);
  platform::ui::Screen::SetSize(platform::Vec2(options.width, options.height));
  platform::Input& input = platform::Input::Current();
  // A replay of a drawn run resizes as the window did.
  const auto resize = [&](int width, int height) {
    renderer.SetSurfaceSize(width, height);
    platform::ui::Screen::SetSize(platform::Vec2(width, height));
    input.SetWindowSize(platform::Vec2(width, height));
  };

  const long frames = options.frames.value_or(kDefaultHeadlessFrames);
  for (long i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // No device gives input here; a replay hands the frame what its recorded run consumed.
    const std::int64_t frame = engine.time().frameCount + 1;
    const float dt = tape.FrameSeconds(frame, kFrameSeconds);
    input.BeginFrame(dt);
    tape.Play(frame, [&](const SDL_Event& event) { input.HandleSdlEvent(event); }, resize);
    platform::UiPointerFeed::Feed(engine, input);
    engine.Frame(dt);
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
