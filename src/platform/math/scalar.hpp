#pragma once

// Scalar helpers. Angles are in degrees and come back unwrapped unless a function says otherwise.
//
// - MoveTowards and MoveTowardsAngle never step past the target; a negative step moves away.
// - SmoothDamp never overshoots target, moves at most maxSpeed (kInfinity for no limit), and
//   leaves current and velocity alone for a deltaTime of 0 or less.
// - The ...ToInt functions saturate at the int range and give 0 for NaN.

#include <limits>

namespace platform::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// v limited to lo..hi; if lo > hi, or v is NaN, lo wins.
float Clamp(float v, float lo, float hi);
/// v limited to lo..hi; if lo > hi, lo wins.
int Clamp(int v, int lo, int hi);
/// v limited to 0..1.
float Clamp01(float v);

/// Blend from a (t = 0) to b (t = 1), with t clamped to 0..1; exact at both ends.
float Lerp(float a, float b, float t);
/// Blend from a to b at t; t outside 0..1 extrapolates.
float LerpUnclamped(float a, float b, float t);
/// Where v lies between a and b as 0..1 (clamped); 0 when a == b.
float InverseLerp(float a, float b, float v);

/// t wrapped into [0, length), also for negative t (a saw wave); 0 if length <= 0.
float Repeat(float t, float length);
/// t bounced between 0 and length (a triangle wave, symmetric about t = 0); 0 if length <= 0.
float PingPong(float t, float length);

/// Shortest turn from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Angle blend from a to b along the shortest turn, with t clamped to 0..1.
float LerpAngle(float a, float b, float t);

/// Moves current towards target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
/// Turns current the short way towards target by at most maxDelta degrees; target once in reach.
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Critically damped follow of target over about smoothTime seconds; caller keeps velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// SmoothDamp for angles in degrees, following the shortest turn to target.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);

/// True when a and b differ by no more than a millionth of the larger one, or by 1e-6 near zero.
bool Approximately(float a, float b);
/// 1 for x >= 0 (also -0), otherwise -1.
float Sign(float x);

/// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float x);
/// Largest integer <= x.
int FloorToInt(float x);
/// Smallest integer >= x.
int CeilToInt(float x);

}  // namespace platform::math
