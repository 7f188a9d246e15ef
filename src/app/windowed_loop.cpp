/*
 * Drives the game frame by frame in a visible or hidden window. After the window, GL backend,
 * audio and renderer are set up, each pass settles the frame's time, gathers input, runs the
 * engine, records how long that took and sleeps to the target rate. Live input and sizes are noted
 * on the tape under the number of the frame about to run; a replay ignores SDL's input and plays
 * the tape's under the same numbers. A screenshot run ends by reading back the pixels.
 */
#include "app/windowed_loop.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/shutdown_signal.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/input/input.hpp"
#include "platform/input/ui_pointer_feed.hpp"
#include "platform/log/log.hpp"
#include "platform/render/gl_backend.hpp"
#include "platform/render/image.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/resources.hpp"
#include "platform/render/ui_layer.hpp"
#include "platform/render/window.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/ui_scene.hpp"

namespace app {
namespace {

constexpr long kDefaultScreenshotFrames = 30;
// Also returned when the shaders fail to build, not only when the window reports too old a driver.
constexpr int kExitNoOpenGl33 = 3;

using Clock = std::chrono::steady_clock;

}  // namespace

int RunWindowed(platform::Engine& engine, const Options& options, FrameStats& stats, RunTape& tape) {
  const bool replay = tape.replaying();
  const bool screenshot = !options.screenshot.empty();
  platform::WindowOptions window_options;
  window_options.title = "Bus Simulator";
  window_options.gles = options.gles;
  window_options.width = options.width;
  window_options.height = options.height;
  window_options.hidden = screenshot;
  // A size changed by hand would alter the layout, so the window is fixed where the size must come
  // from the options or the record.
  window_options.resizable = !screenshot && !replay;
  platform::WindowError error = platform::WindowError::None;
  std::unique_ptr<platform::Window> window = platform::Window::Open(window_options, error);
  if (!window) {
    if (error == platform::WindowError::NoOpenGl33) {
      std::fprintf(stderr, "bussim: this game needs %s; the graphics driver offers less\n",
                   window_options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 (core profile), or OpenGL ES 3.0 with --gles");
      return kExitNoOpenGl33;
    }
    std::fprintf(stderr, "bussim: cannot open a window (try --headless)\n");
    return 1;
  }
  std::unique_ptr<platform::GlBackend> backend = platform::GlBackend::Create();
  if (!backend) {
    std::fprintf(stderr, "bussim: the shaders do not build on this OpenGL driver\n");
    return kExitNoOpenGl33;
  }

  // Screenshots are silent; a window plays through the sound card, or the null output without one.
  platform::Audio::Open(screenshot ? platform::Audio::Mode::kHeadless : platform::Audio::Mode::kDevice);
  platform::AudioSystem audio(engine);
  engine.AddSystem(&audio);
  // Declared after audio, so it is destroyed first and the engine lets go of the system before
  // that system is gone, on each return path below.
  struct RemoveAudio {
    platform::Engine& engine;
    platform::AudioSystem& audio;
    ~RemoveAudio() { engine.RemoveSystem(&audio); }
  } remove_audio{engine, audio};

  platform::RenderSystem renderer(engine, std::move(backend));
  // The drawable size is in pixels and can differ from the window's size on high-density displays.
  auto surface_size = [&] {
    if (screenshot) return platform::Vec2(options.width, options.height);
    return platform::Vec2(window->drawableWidth(), window->drawableHeight());
  };
  auto apply_size = [&](int width, int height) {
    renderer.SetSurfaceSize(width, height);
    platform::ui::Screen::SetSize(platform::Vec2(width, height));
    platform::Input::Current().SetWindowSize(platform::Vec2(width, height));
  };
  // The surface's size is an input of the run: the layout of the interface follows it. A replay
  // takes the recorded sizes instead.
  auto resize = [&](std::int64_t frame) {
    if (replay) return;
    const platform::Vec2 size = surface_size();
    apply_size(static_cast<int>(size.x), static_cast<int>(size.y));
    tape.NoteSize(frame, static_cast<int>(size.x), static_cast<int>(size.y));
  };
  // A replay starts at the size in the options and keeps it until the tape plays a recorded one;
  // resize(1) does nothing there. A live run notes its first size for frame 1.
  if (replay) apply_size(options.width, options.height);
  resize(1);
  platform::UiLayer ui_layer(platform::Resources::Of(engine), renderer.glyphTextures());
  renderer.SetScreenSource([&](std::vector<platform::ScreenBatch>& batches, platform::Vec2) {
    for (const platform::ui::DrawList& list : platform::ui::UiScene::BuildDrawLists(engine)) ui_layer.Append(list, batches);
  });

  // A screenshot without a frame count stops after 30 frames, while a window without one has no
  // limit.
  const std::optional<long> frame_limit = screenshot ? std::optional<long>(options.frames.value_or(kDefaultScreenshotFrames))
                                                     : options.frames;
  bool running = true;
  // Between the background and the foreground no frame runs: the drive holds where it paused.
  bool away = false;
  long frames = 0;
  Clock::time_point last = Clock::now();
  platform::Input& input = platform::Input::Current();
  while (running && (!frame_limit || frames < *frame_limit)) {
    const Clock::time_point start = Clock::now();
    // Screenshots step a fixed 1/60 s so the same command gives the same picture.
    // A replay covers the recorded times, whatever this machine takes.
    const std::int64_t frame = engine.time().frameCount + 1;
    const float dt = tape.FrameSeconds(frame, screenshot ? 1.0f / 60.0f : std::chrono::duration<float>(start - last).count());
    last = start;
    input.BeginFrame(dt);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // Tested before the replay branch, so closing the window ends a replay too.
      if (event.type == SDL_QUIT) {
        running = false;
      } else if (replay) {
        continue;  // the input comes from the record
      } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The event itself is not passed on: resize() tells the input system and notes the size on
        // the tape.
        resize(frame);
      } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat && !screenshot) {
        // The key press is used up here and is neither noted nor handed to the game.
        window->ToggleFullscreen();
        resize(frame);
      } else if (!screenshot) {
        tape.Note(frame, event);
        input.HandleSdlEvent(event);
      }
    }
    if (!running) break;
    tape.Play(frame, [&](const SDL_Event& recorded) { input.HandleSdlEvent(recorded); }, apply_size);
    // Keys asked for on the command line, pressed for one frame.
    for (const auto& [name, at] : options.keys) {
      // frames + 1 is the frame about to run. A key asked for at 5 goes down on frame 5 and up on
      // frame 6.
      if (frames + 1 != at && frames + 1 != at + 1) continue;
      SDL_Event key{};
      key.type = frames + 1 == at ? SDL_KEYDOWN : SDL_KEYUP;
      key.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
      tape.Note(frame, key);
      input.HandleSdlEvent(key);
    }
    // Comes after the live, replayed and command-line events, so the interface sees this frame's
    // whole input.
    platform::UiPointerFeed::Feed(engine, input);
    // The events are taken in order and the last one decides: background followed by foreground in
    // one pass leaves the game running.
    for (const platform::AppEvent e : input.appEvents()) {
      if (e == platform::AppEvent::Background) away = true;
      if (e == platform::AppEvent::Foreground) away = false;
    }
    if (engine.quitRequested()) break;
    if (away) {
      // Waits up to 100 ms and leaves an arriving event in the queue for the next poll. Resetting
      // last keeps the time spent away out of the next frame's dt.
      SDL_WaitEventTimeout(nullptr, 100);
      last = Clock::now();
      continue;
    }

    engine.Frame(dt);
    // The frame that asked to quit is still shown, recorded and counted before the loop ends.
    if (engine.quitRequested()) running = false;
    if (!screenshot) window->Swap();
    // Taken after the swap but before the sleep below, so waiting for the display counts and frame
    // pacing does not.
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    stats.Record(took.count());
    ++frames;
    platform::UrlOpener::Reap();
    if (ShutdownSignal() != 0) break;

    const int target = engine.time().targetFrameRate;
    if (!screenshot && target > 0) {
      // The deadline runs from the frame's start, so work counts towards it. At a target of 60 the
      // period is about 16.7 ms: a 10 ms frame sleeps about 6.7 ms, and a 20 ms frame not at all.
      const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(start + period);
    }
  }

  if (screenshot) {
    platform::Image image = renderer.backend().ReadPixels();
    if (!platform::WritePng(options.screenshot, image)) return 1;
    platform::Log::Info("Screenshot {} ({}x{}) written after {} frames", options.screenshot.string(), image.width,
                        image.height, frames);
  }
  return 0;
}

}  // namespace app
