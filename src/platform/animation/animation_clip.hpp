#pragma once

// Key-frame animation of transforms, built in code by content: each curve moves one property
// (local position, rotation or scale) of the animated object or of a child found by path
// ("Pintu/Engsel"), through keys interpolated linearly (rotations along the shortest arc).

#include <memory>
#include <string>
#include <vector>

#include "platform/math/vector.hpp"

namespace platform {

enum class AnimatedProperty { kLocalPosition, kLocalRotation, kLocalScale };

/// Blends two values of a property at t: positions and scales in a straight line, rotations
/// (stored x, y, z, w) along the shorter arc.
Vec4 MixAnimatedValues(AnimatedProperty property, const Vec4& a, const Vec4& b, float t);

struct TransformCurve {
  /// Child path from the animated object; empty for the object itself.
  std::string path;
  AnimatedProperty property = AnimatedProperty::kLocalPosition;
  /// Key times in seconds, ascending.
  std::vector<float> times;
  /// Values: positions and scales in x, y, z; rotations as quaternions (x, y, z, w).
  std::vector<Vec4> values;

  /// The value at a time (clamped to the first and last keys); empty curves give zero.
  Vec4 Sample(float time) const;
};

struct AnimationClip {
  std::string name;
  /// Seconds; 0 takes the last key's time.
  float length = 0.0f;
  bool loop = false;
  std::vector<TransformCurve> curves;

  /// Adds position keys {time, position} for a path.
  AnimationClip& Positions(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys);
  /// Adds rotation keys {time, Euler angles in degrees} for a path.
  AnimationClip& Rotations(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys);
  /// Adds scale keys {time, scale} for a path.
  AnimationClip& Scales(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys);
  /// The length in seconds (the last key's time when `length` is 0).
  float Duration() const;
};

}  // namespace platform
