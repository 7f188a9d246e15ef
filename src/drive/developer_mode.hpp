#pragma once

namespace game {

/// Whether the developer keys are on for this process (bussim --dev); off for players.
class DeveloperMode {
 public:
  /// Set once by the app before the first scene loads; tests may set it.
  static inline bool enabled = false;
};

}  // namespace game
