#pragma once

// Feeds SDL events to the game the way the window loop does each frame.

#include <SDL.h>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/ui_pointer_feed.hpp"

namespace testing_support {

/// Starts an input frame of `deltaSeconds`, hands it `events` in order and passes the pointer
/// on to the UI; the caller then steps the engine.
template <typename Events>
void FeedWindowEvents(platform::Engine& engine, float deltaSeconds, const Events& events) {
  platform::Input& input = platform::Input::Current();
  input.BeginFrame(deltaSeconds);
  for (const SDL_Event& e : events) input.HandleSdlEvent(e);
  platform::UiPointerFeed::Feed(engine, input);
}

}  // namespace testing_support
