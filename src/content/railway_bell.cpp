#include "content/railway_bell.hpp"

#include <array>
#include <cmath>

#include "content/sound_synth.hpp"

namespace content {
namespace {

constexpr int kRate = 22050;
// One strike per loop: the bell rings twice a second.
constexpr float kLength = 0.5f;

}  // namespace

std::vector<float> RailwayBellSamples(int rate) {
  std::vector<float> samples(static_cast<std::size_t>(static_cast<float>(rate) * kLength));
  // A small bell's inharmonic partials (ratios to the hum), each dying away at its own rate.
  struct Partial {
    float ratio, level, decay;
  };
  constexpr std::array<Partial, 5> kPartials{{{1.0f, 1.0f, 0.16f},
                                              {2.32f, 0.55f, 0.10f},
                                              {4.16f, 0.35f, 0.06f},
                                              {5.43f, 0.22f, 0.045f},
                                              {6.79f, 0.12f, 0.03f}}};
  constexpr float kHum = 1250.0f;
  synth::Noise noise(0xBE11BE11u);
  synth::BandPass clang(5200.0f, 3.0f, rate);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    float ring = 0.0f;
    for (const Partial& p : kPartials) ring += p.level * std::exp(-t / p.decay) * std::sin(synth::kTwoPi * kHum * p.ratio * t);
    // The clapper's knock on the metal in the first milliseconds.
    const float knock = std::exp(-t / 0.002f) * clang.Process(noise.Next());
    samples[i] = synth::Edges(t, kLength, 0.0008f, 0.06f) * (ring + 0.8f * knock);
  }
  synth::Normalize(samples, 0.8f);
  return samples;
}

std::shared_ptr<const platform::AudioClip> RailwayBellClip(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AudioClip>("ka_bell", [] {
    return platform::AudioClip::FromFloats("ka_bell", kRate, 1, RailwayBellSamples(kRate));
  });
}

}  // namespace content
