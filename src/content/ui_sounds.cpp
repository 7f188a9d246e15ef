/*
 * Computes three short mono sounds sample by sample. Each public function gives the engine's asset
 * store a key and a synthesis function, which fills a float buffer and wraps it in a clip. The
 * synthesis functions share only the sample rate and keep no state between calls.
 */
#include "content/ui_sounds.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace content {
namespace {

// Sets buffer lengths, sample times and the rate given to each clip; if these disagreed, pitch and
// duration would shift.
constexpr int kRate = 22050;

// A short tick: a decaying burst of a high tone.
std::shared_ptr<platform::AudioClip> SynthClick() {
  std::vector<float> samples(static_cast<std::size_t>(kRate * 0.04));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The decay reaches exp(-4.8), about 0.008, by 40 ms, so the cut-off end is inaudible without
    // a fade.
    samples[i] = 0.6f * std::exp(-t * 120.0f) * std::sin(2.0f * std::numbers::pi_v<float> * 2400.0f * t);
  }
  return platform::AudioClip::FromFloats("Click", kRate, 1, samples);
}

// A plain 880 Hz beep with soft edges.
std::shared_ptr<platform::AudioClip> SynthBeep() {
  std::vector<float> samples(static_cast<std::size_t>(kRate * 0.15));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Ramps over 10 ms at both ends, since a sudden start or stop would click; at t = 0.005 the
    // gain is 0.5.
    const float edge = std::min({1.0f, t / 0.01f, (0.15f - t) / 0.01f});
    samples[i] = 0.4f * edge * std::sin(2.0f * std::numbers::pi_v<float> * 880.0f * t);
  }
  return platform::AudioClip::FromFloats("Beep", kRate, 1, samples);
}

// A starter whine rising into a low idle rumble.
std::shared_ptr<platform::AudioClip> SynthEngineStart() {
  constexpr float kLength = 1.2f;
  std::vector<float> samples(static_cast<std::size_t>(kRate * kLength));
  float phase = 0.0f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float frequency = t < 0.5f ? 30.0f + 60.0f * t : 55.0f;
    // Summing phase keeps the wave continuous when the frequency drops from 60 to 55 Hz at 0.5 s.
    phase += 2.0f * std::numbers::pi_v<float> * frequency / kRate;
    const float fade = std::min(1.0f, (kLength - t) / 0.2f);
    const float rumble = std::sin(phase) + 0.5f * std::sin(2.0f * phase) + 0.25f * std::sin(3.0f * phase);
    // The harmonics sum to at most 1.75, so peaks stay below 0.53.
    samples[i] = 0.3f * fade * rumble;
  }
  return platform::AudioClip::FromFloats("EngineStart", kRate, 1, samples);
}

}  // namespace

std::shared_ptr<const platform::AudioClip> ClickClip(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AudioClip>("UiSound/Click", SynthClick);
}

std::shared_ptr<const platform::AudioClip> BeepClip(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AudioClip>("UiSound/Beep", SynthBeep);
}

std::shared_ptr<const platform::AudioClip> EngineStartClip(platform::Engine& engine) {
  return engine.assets().GetOrCreate<platform::AudioClip>("UiSound/EngineStart", SynthEngineStart);
}

}  // namespace content
