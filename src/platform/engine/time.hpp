#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

/// The clock the frame loop keeps. Game code reads it; the engine writes it.
struct Time {
  /// Seconds of game time the current frame covers (the fixed step inside FixedUpdate).
  float deltaTime = 0.0f;
  /// Seconds of real time the current frame covers.
  float unscaledDeltaTime = 0.0f;
  /// Length of one physics step.
  float fixedDeltaTime = 1.0f / 50.0f;
  /// Longest game time one frame may cover; bounds the physics steps of a slow frame.
  float maximumDeltaTime = 1.0f / 3.0f;
  /// Speed of game time relative to real time.
  float timeScale = 1.0f;
  /// Game time at the start of this frame.
  double time = 0.0;
  /// Real time since the engine started, in frames' steps.
  double unscaledTime = 0.0;
  /// Game time of the current or last physics step.
  double fixedTime = 0.0;
  /// Frames begun so far (1 during the first frame).
  std::int64_t frameCount = 0;
  /// Frames per second the loop aims for; -1 runs as fast as the display allows.
  int targetFrameRate = -1;
  /// True while physics steps run.
  bool inFixedTimeStep = false;
};

/// Render-quality levels 0 to 5, by name.
inline constexpr std::array<std::string_view, 6> kQualityNames{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

}  // namespace platform
