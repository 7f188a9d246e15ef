/*
 * Provides the arithmetic behind synthesized sounds. Noise and the filters carry state from sample
 * to sample, so they must be run in order, while the scaling functions work on a finished buffer.
 */
#include "content/sound_synth.hpp"

#include <algorithm>
#include <cmath>

namespace content::synth {

float Noise::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, giving -1 up to just below 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void BandPass::Tune(float frequency, float q, int rate) {
  // Keeps the centre below half the sample rate.
  const float w = kTwoPi * std::clamp(frequency, 1.0f, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  const float a0 = 1.0f + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0f * std::cos(w) / a0;
  a2_ = (1.0f - alpha) / a0;
}

float BandPass::Process(float x) {
  // There is no x1_ term because its coefficient is zero in this filter.
  const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

LowPass::LowPass(float frequency, int rate)
    : k_(1.0f - std::exp(-kTwoPi * frequency / static_cast<float>(rate))) {}

float Edges(float t, float length, float attack, float release) {
  auto ramp = [](float x) { return x >= 1.0f ? 1.0f : x <= 0.0f ? 0.0f : 0.5f - 0.5f * std::cos(3.14159265f * x); };
  const float in = attack > 0.0f ? ramp(t / attack) : 1.0f;
  const float out = release > 0.0f ? ramp((length - t) / release) : 1.0f;
  return in * out;
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (const float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence stays as it is, avoiding a division by zero.
  if (loudest <= 0.0f) return;
  for (float& s : samples) s *= peak / loudest;
}

void NormalizeLoudness(std::vector<float>& samples, float rms, float maxPeak) {
  if (samples.empty()) return;
  double energy = 0.0;
  float loudest = 0.0f;
  for (const float s : samples) {
    energy += static_cast<double>(s) * s;
    loudest = std::max(loudest, std::abs(s));
  }
  const auto level = static_cast<float>(std::sqrt(energy / static_cast<double>(samples.size())));
  if (level <= 0.0f) return;
  // The smaller gain wins: level 0.1, rms 0.2, loudest 0.8 and maxPeak 0.9 give 1.125, not 2.
  const float gain = std::min(rms / level, maxPeak / loudest);
  for (float& s : samples) s *= gain;
}

void RemoveDc(std::vector<float>& samples) {
  if (samples.empty()) return;
  double sum = 0.0;
  for (const float s : samples) sum += s;
  const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& s : samples) s -= mean;
}

std::vector<float> SettledLoop(std::size_t frames, const std::function<float(std::size_t)>& step) {
  std::vector<float> loop(frames);
  // Step runs twice `frames` times, in order.
  for (std::size_t i = 0; i < 2 * frames; ++i) {
    const float s = step(i);
    if (i >= frames) loop[i - frames] = s;
  }
  return loop;
}

}  // namespace content::synth
