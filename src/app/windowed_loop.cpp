#include "app/windowed_loop.hpp"

#include "app/headless_loop.hpp"
#include "platform/log/log.hpp"

namespace app {

// Until the renderer lands, a windowed run falls back to the headless loop.
int RunWindowed(platform::Engine& engine, const Options& options, FrameStats& stats) {
  platform::Log::Warning("This build cannot open a window yet; running headless");
  return RunHeadless(engine, options, stats);
}

}  // namespace app
