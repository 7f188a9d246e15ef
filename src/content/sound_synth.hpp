#pragma once

// Small building blocks for the synthesized clips: seeded noise, filters, envelopes and the
// seamless loop. Everything is deterministic: the same clip comes out on every run.

#include <cstdint>
#include <functional>
#include <vector>

namespace content::synth {

inline constexpr float kTwoPi = 6.28318530717958647692f;

/// White noise in -1..1 from a fixed seed.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x2545F491u) : state_(seed) {}
  float Next();

 private:
  std::uint32_t state_;
};

/// A band-pass filter (a two-pole resonance of unit gain at its centre), retunable as it runs.
class BandPass {
 public:
  BandPass(float frequency, float q, int rate) { Tune(frequency, q, rate); }
  /// Moves the centre to `frequency` Hz with quality `q`, keeping the filter's state.
  void Tune(float frequency, float q, int rate);
  float Process(float x);

 private:
  float b0_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

/// A one-pole low-pass filter with its corner at `frequency` Hz.
class LowPass {
 public:
  LowPass(float frequency, int rate);
  float Process(float x) { return y_ += k_ * (x - y_); }

 private:
  float k_;
  float y_ = 0.0f;
};

/// A one-pole high-pass filter with its corner at `frequency` Hz.
class HighPass {
 public:
  HighPass(float frequency, int rate) : low_(frequency, rate) {}
  float Process(float x) { return x - low_.Process(x); }

 private:
  LowPass low_;
};

/// A rise from 0 to 1 over `attack` seconds and a fall back to 0 over the last `release`
/// seconds of a sound `length` seconds long, both raised-cosine so the edges make no click.
float Edges(float t, float length, float attack, float release);

/// Scales the samples so that the loudest has magnitude `peak`.
void Normalize(std::vector<float>& samples, float peak);

/// Scales the samples to a root-mean-square level of `rms`, or less where the loudest sample
/// would pass `maxPeak`: sounds that take over from each other keep about the same loudness.
void NormalizeLoudness(std::vector<float>& samples, float rms, float maxPeak);

/// Takes away the samples' mean (a loop keeps its seam: every sample moves alike).
void RemoveDc(std::vector<float>& samples);

/// A loop of `frames` samples from a sound whose sources repeat every `frames` samples:
/// `step(i)` gives sample i (i counts on past the loop, so sources index modulo `frames`).
/// The filters inside `step` settle over a first pass; the second is kept, so its last sample
/// runs on into its first without a click. `step` should leave the costly sums to tables made
/// once beforehand.
std::vector<float> SettledLoop(std::size_t frames, const std::function<float(std::size_t)>& step);

}  // namespace content::synth
