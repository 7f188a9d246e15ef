#pragma once

namespace platform {
class Engine;
}

namespace game {

/// Watches the application's life for the whole run: the profile is flushed when the window
/// loses the focus, when the app goes to the background and when the system ends it, and the
/// end also ends the run after its frame, by the same path as a signal. (The drive's pause,
/// the held sounds and the freed spares hear of the same events on their own.)
void WatchAppLife(platform::Engine& engine);

}  // namespace game
