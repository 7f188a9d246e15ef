/*
 * Blends, steps, damps, measures and projects vectors. Blends hand each component to the scalar
 * helpers, while stepping and damping limit the length of the whole vector, so speed does not
 * depend on direction. No state is kept here: the velocity of SmoothDamp belongs to the caller,
 * who passes it back on the next step.
 */
#include "platform/math/vector.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/math/scalar.hpp"

namespace platform::math {

Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vec4 Lerp(const Vec4& a, const Vec4& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t) {
  // The scalar overload does each component, so t = 1 gives b exactly.
  return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}

Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
  return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}

Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t) {
  return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t),
          LerpUnclamped(a.w, b.w, t)};
}

Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta) {
  const Vec2 d = target - current;
  const float dist = Magnitude(d);
  // The zero test matters for a negative step, which would otherwise divide by zero when already
  // at the target.
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d * (maxDistanceDelta / dist);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) {
  const Vec3 d = target - current;
  const float dist = Magnitude(d);
  if (dist <= maxDistanceDelta || dist == 0.0f) return target;
  return current + d * (maxDistanceDelta / dist);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  // The scalar spring of scalar.cpp, with the stretch limited by length instead of per axis.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
  // An infinite maxSpeed leaves the stretch unchanged. With maxSpeed 0 the spring pulls no more,
  // and only the velocity passed in still moves the output.
  const Vec3 change = ClampMagnitude(current - target, maxChange);
  const Vec3 pulledTarget = current - change;

  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vec3 output = pulledTarget + (change + temp) * decay;

  // Never step past the real target: land on it and stop.
  if (Dot(target - current, output - target) > 0.0f) {
    // A positive dot means output lies beyond the plane through target that faces current; passing
    // beside target without crossing that plane does not count.
    output = target;
    velocity = kZero3;
  }
  return output;
}

float Angle(const Vec3& from, const Vec3& to) {
  // atan2 of |cross| and dot stays accurate for tiny and nearly opposite angles, unlike acos.
  const double ax = from.x, ay = from.y, az = from.z;
  const double bx = to.x, by = to.y, bz = to.z;
  const double cx = ay * bz - az * by;
  const double cy = az * bx - ax * bz;
  const double cz = ax * by - ay * bx;
  const double crossLength = std::sqrt(cx * cx + cy * cy + cz * cz);
  const double dot = ax * bx + ay * by + az * bz;
  // Both are zero only when from or to is a zero vector, which has no angle.
  if (crossLength == 0.0 && dot == 0.0) return 0.0f;
  return static_cast<float>(std::atan2(crossLength, dot) * (180.0 / 3.14159265358979323846));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  // From (0, 0, 1) to (1, 0, 0) the cross product is (0, 1, 0), so the angle about that axis is
  // +90. A dot of 0 counts as positive.
  return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

float Distance(const Vec2& a, const Vec2& b) { return Magnitude(b - a); }

float Distance(const Vec3& a, const Vec3& b) { return Magnitude(b - a); }

// Lengths are summed in double so that vectors past 1e19 do not overflow to infinity.
float Magnitude(const Vec2& v) {
  const double x = v.x, y = v.y;
  return static_cast<float>(std::sqrt(x * x + y * y));
}

float Magnitude(const Vec3& v) {
  const double x = v.x, y = v.y, z = v.z;
  return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

float SqrMagnitude(const Vec2& v) { return v.x * v.x + v.y * v.y; }

float SqrMagnitude(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vec2 Normalized(const Vec2& v) {
  const float length = Magnitude(v);
  // An infinite length is refused because infinity divided by infinity would put NaN in the
  // result.
  if (!(length > kNormalizeEpsilon) || !std::isfinite(length)) return kZero2;
  return v / length;
}

Vec3 Normalized(const Vec3& v) {
  const float length = Magnitude(v);
  if (!(length > kNormalizeEpsilon) || !std::isfinite(length)) return kZero3;
  return v / length;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  // A negative limit has to stop here, since squaring -2 below would let lengths up to 2 through.
  if (!(maxLength > 0.0f)) return kZero3;
  const float sqr = SqrMagnitude(v);
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
  const float sqr = SqrMagnitude(planeNormal);
  if (sqr < kNormalizeEpsilon * kNormalizeEpsilon) return v;
  // Dividing by the squared length allows a normal of any usable length: v (1, 5, 0) and normal
  // (0, 2, 0) give 10 / 4 = 2.5, leaving (1, 0, 0).
  return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
  const float sqr = SqrMagnitude(onNormal);
  if (sqr < kNormalizeEpsilon * kNormalizeEpsilon) return kZero3;
  // This is the part ProjectOnPlane removes, so the two results add up to v, apart from rounding,
  // even for a near-zero normal.
  return onNormal * (Dot(v, onNormal) / sqr);
}

// The normal must have length 1, as its length is not divided out: (1, -1, 0) off (0, 1, 0) gives
// (1, 1, 0).
Vec3 Reflect(const Vec3& v, const Vec3& normal) { return v - 2.0f * Dot(v, normal) * normal; }

Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

float Dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Scale(const Vec3& a, const Vec3& b) { return a * b; }

Vec3 Min(const Vec3& a, const Vec3& b) { return glm::min(a, b); }

Vec3 Max(const Vec3& a, const Vec3& b) { return glm::max(a, b); }

}  // namespace platform::math
