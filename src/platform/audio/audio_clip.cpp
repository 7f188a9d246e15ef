/*
 * Converts float samples into a shared 16-bit clip, returning an empty clip rather than null for a
 * bad format.
 */
#include "platform/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>

#include "platform/log/log.hpp"

namespace platform {

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, int channels, std::span<const float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  if (sampleRate < 8000 || sampleRate > 192000 || (channels != 1 && channels != 2)) {
    Log::Warning("Audio clip {} has an unusable format ({} Hz, {} channels); it stays silent", clip->name, sampleRate, channels);
    return clip;
  }
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  // Drops a trailing partial frame: 5 stereo samples keep 4. The format check above rules out a
  // zero divisor.
  const std::size_t usable = samples.size() - samples.size() % static_cast<std::size_t>(channels);
  clip->samples.resize(usable);
  for (std::size_t i = 0; i < usable; ++i) {
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    // Full scale maps to 32767 and -32767, so the result fits 16 bits.
    clip->samples[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
  return clip;
}

}  // namespace platform
