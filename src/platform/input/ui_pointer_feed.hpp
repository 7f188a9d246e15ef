#pragma once

// Hands this frame's pointer events (mouse as touch 0, touches) to the scene's UI event system,
// in the order they happened, then the frame's life events of the application to the engine
// (FeedAppEvents). The frame loop calls it once per frame, after the SDL events and before the
// engine's frame; every loop that feeds the pointer (a replay too) so feeds the life events.

namespace platform {

class Engine;
class Input;

class UiPointerFeed {
 public:
  /// Feeds every pointer event of `input`'s frame to the first active ui::EventSystem (none: no
  /// pointer goes anywhere), then its life events to the engine.
  static void Feed(Engine& engine, const Input& input);
};

}  // namespace platform
