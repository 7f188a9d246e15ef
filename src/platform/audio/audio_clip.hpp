#pragma once

// A sound in memory: 16-bit PCM, mono or stereo, interleaved. Content synthesises its clips;
// clips are shared (shared_ptr) by every source that plays them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // frames * channels

  /// Number of sample frames.
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  /// Length in seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }

  /// A clip from float samples in -1..1 (clamped; NaN reads as 0). Rates outside 8000..192000
  /// and channel counts other than 1 or 2 give an empty clip and one log line.
  static std::shared_ptr<AudioClip> FromFloats(std::string name, int sampleRate, int channels, std::span<const float> samples);
};

}  // namespace platform
