/*
 * Passes the frame's app events to the engine in the order the input recorded them.
 */
#include "platform/input/app_event_feed.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

namespace platform {

void FeedAppEvents(Engine& engine, const Input& input) {
  for (const AppEvent event : input.appEvents()) engine.SendAppEvent(event);
}

}  // namespace platform
