/*
 * Keeps a fixed table of drawing settings, one row per quality level, and hands out a copy of a
 * row.
 */
#include "platform/render/quality_settings.hpp"

#include <algorithm>
#include <array>

namespace platform {

QualitySettings QualityForLevel(int level) {
  static constexpr std::array<QualitySettings, 6> kLevels{{
      {0.5f, 0, 0.0f, 200.0f, 0, false, 0.25f},      // Fastest
      {0.75f, 0, 0.0f, 300.0f, 0, false, 0.4f},      // Fast
      {1.0f, 0, 0.0f, 450.0f, 0, false, 0.6f},       // Simple
      {1.0f, 1024, 60.0f, 600.0f, 2, true, 1.0f},    // Good
      {1.0f, 2048, 90.0f, 900.0f, 4, true, 1.0f},    // Beautiful
      {1.0f, 4096, 120.0f, 1500.0f, 8, true, 1.0f},  // Fantastic
  }};
  // Clamping comes before the cast, so -1 picks the first row instead of turning into a huge
  // index, and 9 picks the last.
  return kLevels[static_cast<std::size_t>(std::clamp(level, 0, 5))];
}

}  // namespace platform
