#pragma once

// Hands this frame's pointer events (mouse as touch 0, touches) to the scene's UI event system,
// in the order they happened. The frame loop calls it once per frame, after the SDL events and
// before the engine's frame.

namespace platform {

class Engine;
class Input;

class UiPointerFeed {
 public:
  /// Feeds every pointer event of `input`'s frame to the first active ui::EventSystem (none: nothing happens).
  static void Feed(Engine& engine, const Input& input);
};

}  // namespace platform
