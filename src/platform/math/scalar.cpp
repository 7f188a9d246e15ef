#include "platform/math/scalar.hpp"

#include <algorithm>
#include <cmath>

namespace platform::math {
namespace {

// Converts an already integral double to int without undefined behaviour outside the int range.
int SaturateToInt(double integral) {
  if (std::isnan(integral)) return 0;
  constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  if (integral <= kMin) return std::numeric_limits<int>::min();
  if (integral >= kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(integral);
}

}  // namespace

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return std::lerp(a, b, Clamp01(t)); }

float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // fmod is exact, so large t loses nothing here.
  float r = std::fmod(t, length);
  if (r < 0.0f) r += length;
  // Adding length to a tiny negative remainder can round to length itself; that is 0 on the circle.
  if (r >= length) r = 0.0f;
  return r;
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float r = Repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  const float d = target - current;
  if (std::fabs(d) <= maxDelta) return target;
  return current + Sign(d) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  if (std::fabs(d) <= maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  // Critically damped spring with omega = 2 / smoothTime, stepped with a cubic fit of exp(-x).
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  // Limiting how far the spring is stretched limits its speed to about maxSpeed.
  const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float pulledTarget = current - change;

  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = pulledTarget + (change + temp) * decay;

  // Never step past the real target: land on it and stop.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                    deltaTime);
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= std::max(1e-6f * scale, 1e-6f);
}

float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

int RoundToInt(float x) {
  const double d = x;
  const double lower = std::floor(d);
  const double frac = d - lower;
  if (frac < 0.5) return SaturateToInt(lower);
  if (frac > 0.5) return SaturateToInt(lower + 1.0);
  return SaturateToInt(std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0);
}

int FloorToInt(float x) { return SaturateToInt(std::floor(static_cast<double>(x))); }

int CeilToInt(float x) { return SaturateToInt(std::ceil(static_cast<double>(x))); }

}  // namespace platform::math
