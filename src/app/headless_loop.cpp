#include "app/headless_loop.hpp"

#include <chrono>

namespace app {

int RunHeadless(platform::Engine& engine, const Options& options, FrameStats& stats) {
  constexpr float kFrameSeconds = 1.0f / 60.0f;
  const long frames = options.frames.value_or(kDefaultHeadlessFrames);
  for (long i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(kFrameSeconds);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    stats.Record(took.count());
  }
  return 0;
}

}  // namespace app
