#include "content/thud_sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace content {
namespace {

constexpr int kRate = 22050;
constexpr float kLength = 0.4f;

}  // namespace

std::vector<float> ThudSamples(int rate) {
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  std::vector<float> samples(static_cast<std::size_t>(static_cast<float>(rate) * kLength));
  float phase = 0.0f;
  float knock = 0.0f;
  float dull = 0.0f;
  std::uint32_t noise = 0x2545F491u;  // a fixed seed: the same thud every time
  const float smoothing = 1.0f - std::exp(-kTwoPi * 700.0f / static_cast<float>(rate));
  float peak = 0.0f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    // The boom: a tone falling from about 120 Hz to 45 Hz as a body settles, with an overtone
    // that small speakers can still give.
    const float frequency = 45.0f + 75.0f * std::exp(-t / 0.05f);
    phase += kTwoPi * frequency / static_cast<float>(rate);
    const float attack = std::min(1.0f, t / 0.003f);
    const float boom = attack * std::exp(-t / 0.09f) * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
    // The knock of the blow: a few milliseconds of dull noise.
    noise = noise * 1664525u + 1013904223u;
    const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    knock += smoothing * (white - knock);
    dull += smoothing * (knock - dull);
    const float blow = 2.5f * std::exp(-t / 0.012f) * dull;
    // The tail fades to silence at the end of the clip.
    const float tail = std::min(1.0f, (kLength - t) / 0.05f);
    samples[i] = tail * (boom + blow);
    peak = std::max(peak, std::abs(samples[i]));
  }
  if (peak > 0.0f) {
    for (float& s : samples) s *= 0.9f / peak;
  }
  return samples;
}

std::shared_ptr<const platform::AudioClip> ThudClip(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AudioClip>(
      "VehicleSound/Thud", [] { return platform::AudioClip::FromFloats("Thud", kRate, 1, ThudSamples(kRate)); });
}

}  // namespace content
