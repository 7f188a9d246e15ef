#pragma once

#include <string_view>

namespace platform {

/// What the system tells the application about its life (window focus, the background,
/// memory, the end), handed to the engine between frames.
enum class AppEvent {
  /// The window lost the focus, or was minimised or hidden.
  FocusLost,
  /// The window has the focus again.
  FocusGained,
  /// The app is about to go, or has gone, to the background.
  Background,
  /// The app is back in the foreground.
  Foreground,
  /// The system runs short of memory: free what can be rebuilt.
  LowMemory,
  /// The system ends the app.
  Terminating,
};

/// The event's name as the log writes it ("focus lost", "background", ...).
std::string_view AppEventName(AppEvent event);

}  // namespace platform
