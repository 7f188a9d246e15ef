#pragma once

#include <initializer_list>

#include <SDL.h>

#include "support/headless_engine.hpp"
#include "support/sdl_events.hpp"
#include "support/window_events.hpp"

namespace testing_support {

/// A headless engine whose frames take SDL events the way the window loop hands them over.
class WindowFedEngine : public HeadlessEngine {
 protected:
  /// One frame with these SDL events, fed as the window feeds them.
  void Frame(std::initializer_list<SDL_Event> events = {}) {
    FeedWindowEvents(engine, kFrame, events);
    Step();
  }
  /// A key pressed and let go, a frame each.
  void Tap(SDL_Keycode key) {
    Frame({KeyEvent(key, true)});
    Frame({KeyEvent(key, false)});
  }
};

}  // namespace testing_support
