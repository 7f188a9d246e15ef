#include "platform/render/quality_settings.hpp"

#include <algorithm>
#include <array>

namespace platform {

QualitySettings QualityForLevel(int level) {
  static constexpr std::array<QualitySettings, 6> kLevels{{
      {0.5f, 0, 0.0f, 200.0f, 0},       // Fastest
      {0.75f, 0, 0.0f, 300.0f, 0},      // Fast
      {1.0f, 0, 0.0f, 450.0f, 0},       // Simple
      {1.0f, 1024, 60.0f, 600.0f, 2, true},   // Good
      {1.0f, 2048, 90.0f, 900.0f, 4, true},   // Beautiful
      {1.0f, 4096, 120.0f, 1500.0f, 8, true}, // Fantastic
  }};
  return kLevels[static_cast<std::size_t>(std::clamp(level, 0, 5))];
}

}  // namespace platform
