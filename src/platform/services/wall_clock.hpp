#pragma once

// The device's time of day. Only the menu's gift countdown reads it; nothing a drive
// simulates may, so that the same command gives the same drive. Tests replace it.

#include <cstdint>
#include <functional>

namespace platform {

struct WallTime {
  std::int64_t epochSeconds = 0;  // seconds since 1970-01-01 UTC
  int secondOfDay = 0;            // local time of day, 0..86399
};

class WallClock {
 public:
  using Source = std::function<WallTime()>;

  /// The current time (the device's, or what a test set).
  static WallTime Now();
  /// Replaces the clock; an empty function restores the device's.
  static void Set(Source source);
};

}  // namespace platform
