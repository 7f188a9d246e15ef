#pragma once

#include <cstdint>

namespace platform {
class Engine;
}

namespace game {

/// What the stops did in a run, for the run report: passengers boarded, loads taken on, ferry
/// crossings made.
struct StopStats {
  std::int64_t passengersBoarded = 0;
  std::int64_t cargoLoaded = 0;
  std::int64_t ferryCrossings = 0;

  /// The counts of `engine`, made on first use; they live as long as the engine.
  static StopStats& Of(platform::Engine& engine);
  /// The counts of `engine`, or nullptr when no stop was used.
  static const StopStats* Find(const platform::Engine& engine);
};

}  // namespace game
