#include "platform/math/quaternion.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/scalar.hpp"

namespace platform::math {
namespace {

// Rotations are built and taken apart in double: the float result is then exact to rounding, and
// near-degenerate cases (gimbal lock, nearly parallel vectors) keep their precision.
using DQuat = glm::dquat;
using DVec3 = glm::dvec3;

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

// Below this cos(x) the Euler angle x is treated as exactly +-90 degrees. It sits well above the
// noise a float quaternion leaves in the matrix (~3e-7), and the error it allows is about as small.
constexpr double kGimbalCos = 1e-5;

DQuat AxisRotation(double degrees, const DVec3& unitAxis) {
  return glm::angleAxis(degrees * kDegToRadD, unitAxis);
}

DVec3 NormalizedD(const DVec3& v) {
  const double length = glm::length(v);
  if (!(length > 0.0)) return DVec3(0.0);
  return v / length;
}

DQuat NormalizedD(const DQuat& q) {
  const double length = std::sqrt(glm::dot(q, q));
  if (!(length > 0.0)) return DQuat(1.0, 0.0, 0.0, 0.0);
  return q / length;
}

Quat ToFloat(const DQuat& q) { return Quat(NormalizedD(q)); }

float WrapDegrees(double degrees) { return Repeat(static_cast<float>(degrees), 360.0f); }

// Shortest rotation between two unit vectors.
DQuat FromToUnit(const DVec3& a, const DVec3& b) {
  const double d = glm::dot(a, b);
  if (d < -1.0 + 1e-12) {
    // Opposite: half a turn about an axis across a, preferring kUp so level vectors stay level.
    DVec3 axis = NormalizedD(DVec3(0.0, 1.0, 0.0) - a * a.y);
    if (glm::dot(axis, axis) < 0.5) axis = NormalizedD(DVec3(1.0, 0.0, 0.0) - a * a.x);
    return DQuat(0.0, axis.x, axis.y, axis.z);
  }
  const DVec3 c = glm::cross(a, b);
  return NormalizedD(DQuat(1.0 + d, c.x, c.y, c.z));
}

}  // namespace

Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }  // w first

Quat Euler(float x, float y, float z) {
  const DQuat qx = AxisRotation(x, DVec3(1.0, 0.0, 0.0));
  const DQuat qy = AxisRotation(y, DVec3(0.0, 1.0, 0.0));
  const DQuat qz = AxisRotation(z, DVec3(0.0, 0.0, 1.0));
  return ToFloat(qy * qx * qz);
}

Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vec3 EulerAngles(const Quat& q) {
  const DQuat dq = NormalizedD(DQuat(q));
  // m[column][row]. For R = Ry Rx Rz: row 1 of column 2 is -sin x; rows 0 and 2 of column 2 are
  // sin y cos x and cos y cos x; with z = 0, rows 0 and 2 of column 0 are cos y and -sin y.
  const glm::dmat3 m = glm::mat3_cast(dq);
  const double cosX = std::hypot(m[2][0], m[2][2]);

  if (cosX <= kGimbalCos) {
    // Gimbal lock: y and z turn about the same axis, so y takes the whole turn and z is 0.
    const double x = m[2][1] < 0.0 ? 90.0 : -90.0;
    const double y = std::atan2(-m[0][2], m[0][0]) * kRadToDegD;
    return {WrapDegrees(x), WrapDegrees(y), 0.0f};
  }

  const double x = std::atan2(-m[2][1], cosX) * kRadToDegD;
  const double y = std::atan2(m[2][0], m[2][2]) * kRadToDegD;
  // z is what is left once x and y are undone; this also soaks up rounding in y near gimbal lock.
  const DQuat rest = glm::inverse(AxisRotation(x, DVec3(1.0, 0.0, 0.0))) *
                     glm::inverse(AxisRotation(y, DVec3(0.0, 1.0, 0.0))) * dq;
  const double z = 2.0 * std::atan2(rest.z, rest.w) * kRadToDegD;
  return {WrapDegrees(x), WrapDegrees(y), WrapDegrees(z)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const DVec3 unit = NormalizedD(DVec3(axis));
  if (glm::dot(unit, unit) == 0.0) return Identity();
  return ToFloat(AxisRotation(degrees, unit));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const DVec3 f = NormalizedD(DVec3(forward));
  if (glm::dot(f, f) == 0.0) return Identity();
  const DVec3 r = glm::cross(NormalizedD(DVec3(up)), f);
  const double rLength = glm::length(r);
  if (rLength < 1e-9) return ToFloat(FromToUnit(DVec3(0.0, 0.0, 1.0), f));

  const DVec3 right = r / rLength;
  const DVec3 trueUp = glm::cross(f, right);
  return ToFloat(glm::quat_cast(glm::dmat3(right, trueUp, f)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const DVec3 a = NormalizedD(DVec3(from));
  const DVec3 b = NormalizedD(DVec3(to));
  if (glm::dot(a, a) == 0.0 || glm::dot(b, b) == 0.0) return Identity();
  return ToFloat(FromToUnit(a, b));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
  const DQuat qa = NormalizedD(DQuat(a));
  DQuat qb = NormalizedD(DQuat(b));
  double d = glm::dot(qa, qb);
  if (d < 0.0) {
    qb = -qb;
    d = -d;
  }
  const double td = t;
  if (d > 1.0 - 1e-12) return ToFloat(qa + (qb - qa) * td);
  const double theta = std::acos(std::min(d, 1.0));
  const double s = std::sin(theta);
  return ToFloat(qa * (std::sin((1.0 - td) * theta) / s) + qb * (std::sin(td * theta) / s));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
  const DQuat qa = NormalizedD(DQuat(a));
  DQuat qb = NormalizedD(DQuat(b));
  if (glm::dot(qa, qb) < 0.0) qb = -qb;
  return ToFloat(qa + (qb - qa) * static_cast<double>(Clamp01(t)));
}

float Angle(const Quat& a, const Quat& b) {
  // atan2 keeps small angles exact where acos of the dot product would round them to 0.
  const DQuat r = glm::conjugate(DQuat(a)) * DQuat(b);
  const double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return static_cast<float>(2.0 * std::atan2(v, std::fabs(r.w)) * kRadToDegD);
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f || maxDegreesDelta >= angle) return to;
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

Quat Normalized(const Quat& q) { return ToFloat(DQuat(q)); }

float Dot(const Quat& a, const Quat& b) { return glm::dot(a, b); }

Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }

Vec3 Forward(const Quat& q) { return q * kForward; }

Vec3 Up(const Quat& q) { return q * kUp; }

Vec3 Right(const Quat& q) { return q * kRight; }

}  // namespace platform::math
