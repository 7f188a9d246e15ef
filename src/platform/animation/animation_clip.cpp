/*
 * Builds transform curves from key lists and samples them by time. Positions, Rotations and Scales
 * each append one curve through MakeCurve, which sorts the keys and turns Euler angles into
 * quaternions; Sample then finds the two keys around a time and leaves the blending to
 * MixAnimatedValues.
 */
#include "platform/animation/animation_clip.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/quaternion.hpp"

namespace platform {

Vec4 MixAnimatedValues(AnimatedProperty property, const Vec4& a, const Vec4& b, float t) {
  if (property != AnimatedProperty::kLocalRotation) return a + (b - a) * t;
  // Quat's constructor takes w first while the stored Vec4 keeps it last, hence the reordering
  // both ways.
  const Quat q = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), t);
  return Vec4(q.x, q.y, q.z, q.w);
}

namespace {

TransformCurve MakeCurve(const std::string& path, AnimatedProperty property, const std::vector<std::pair<float, Vec3>>& keys) {
  TransformCurve curve;
  curve.path = path;
  curve.property = property;
  auto sorted = keys;
  // Stable, so keys with equal times stay in the order given, which lets two such keys form a
  // jump.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [time, v] : sorted) {
    if (!std::isfinite(time)) continue;
    curve.times.push_back(time);
    if (property == AnimatedProperty::kLocalRotation) {
      const Quat q = math::Euler(v);
      curve.values.emplace_back(q.x, q.y, q.z, q.w);
    } else {
      curve.values.emplace_back(v, 0.0f);
    }
  }
  return curve;
}

}  // namespace

Vec4 TransformCurve::Sample(float time) const {
  if (times.empty()) return Vec4(0.0f);
  if (!(time > times.front())) return values.front();  // also NaN
  if (time >= times.back()) return values.back();
  // Finds the first key after the time; the clamps above ensure it has a key before it. With keys
  // at 0, 1 and 3, time 2 gives i = 2 and t = (2 - 1) / 2 = 0.5.
  const auto it = std::upper_bound(times.begin(), times.end(), time);
  const std::size_t i = static_cast<std::size_t>(it - times.begin());
  const float span = times[i] - times[i - 1];
  const float t = span > 0.0f ? (time - times[i - 1]) / span : 1.0f;
  return MixAnimatedValues(property, values[i - 1], values[i], t);
}

AnimationClip& AnimationClip::Positions(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys) {
  curves.push_back(MakeCurve(path, AnimatedProperty::kLocalPosition, keys));
  return *this;
}

AnimationClip& AnimationClip::Rotations(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys) {
  curves.push_back(MakeCurve(path, AnimatedProperty::kLocalRotation, keys));
  return *this;
}

AnimationClip& AnimationClip::Scales(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys) {
  curves.push_back(MakeCurve(path, AnimatedProperty::kLocalScale, keys));
  return *this;
}

float AnimationClip::Duration() const {
  // A zero, negative or non-finite length falls through to the latest key of the curves, or 0 when
  // there are no keys.
  if (length > 0.0f && std::isfinite(length)) return length;
  float last = 0.0f;
  for (const auto& c : curves) {
    if (!c.times.empty()) last = std::max(last, c.times.back());
  }
  return last;
}

}  // namespace platform
