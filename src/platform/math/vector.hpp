#pragma once

// Vector, quaternion, matrix and colour types of the game, the world's named directions, and the
// helpers on vectors. World axes: x right, y up, z forward.
//
// - MoveTowards never steps past the target; a negative step moves away from it.
// - SmoothDamp works as the scalar one in scalar.hpp, with maxSpeed limiting the speed's length.
// - SignedAngle is positive the way AngleAxis turns: SignedAngle(kForward, kRight, kUp) is +90.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
/// Colour as r, g, b, a in 0..1 (the same type as Vec4, so vector helpers apply).
using Color = glm::vec4;

}  // namespace platform

namespace platform::math {

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kBack{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kDown{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kLeft{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kZero3{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kOne3{1.0f, 1.0f, 1.0f};
inline constexpr Vec2 kZero2{0.0f, 0.0f};
inline constexpr Vec2 kOne2{1.0f, 1.0f};

/// Vectors shorter than this have no direction: Normalized gives zero for them.
inline constexpr float kNormalizeEpsilon = 1e-5f;

/// Point between a and b at t, with t clamped to 0..1.
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
/// Point between a and b at t, with t clamped to 0..1.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
/// Component-wise blend of a and b at t, with t clamped to 0..1 (also blends colours).
Vec4 Lerp(const Vec4& a, const Vec4& b, float t);
/// Point on the line through a and b at t; t outside 0..1 extrapolates.
Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t);
/// Point on the line through a and b at t; t outside 0..1 extrapolates.
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
/// Component-wise blend of a and b at t; t outside 0..1 extrapolates.
Vec4 LerpUnclamped(const Vec4& a, const Vec4& b, float t);

/// Moves current straight towards target by at most maxDistanceDelta.
Vec2 MoveTowards(const Vec2& current, const Vec2& target, float maxDistanceDelta);
/// Moves current straight towards target by at most maxDistanceDelta.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta);

/// Critically damped follow of target over about smoothTime seconds; caller keeps velocity.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime);

/// Unsigned angle between two directions in degrees, 0..180; 0 if either is zero.
float Angle(const Vec3& from, const Vec3& to);
/// Degrees from `from` to `to`, -180..180, signed by the turn about axis; 0 for zero vectors.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

/// Distance between two points.
float Distance(const Vec2& a, const Vec2& b);
/// Distance between two points.
float Distance(const Vec3& a, const Vec3& b);
/// Length of v.
float Magnitude(const Vec2& v);
/// Length of v.
float Magnitude(const Vec3& v);
/// Squared length of v (cheaper than Magnitude for comparisons).
float SqrMagnitude(const Vec2& v);
/// Squared length of v (cheaper than Magnitude for comparisons).
float SqrMagnitude(const Vec3& v);
/// v scaled to length 1; zero for vectors shorter than kNormalizeEpsilon (never NaN).
Vec2 Normalized(const Vec2& v);
/// v scaled to length 1; zero for vectors shorter than kNormalizeEpsilon (never NaN).
Vec3 Normalized(const Vec3& v);
/// v shortened to maxLength if longer; a maxLength of 0 or less gives zero.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);

/// v with its component along normal removed (normal need not be unit); v itself for a zero normal.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
/// Component of v along onNormal (need not be unit); zero for a zero onNormal.
Vec3 Project(const Vec3& v, const Vec3& onNormal);
/// v mirrored off the plane with the given unit normal.
Vec3 Reflect(const Vec3& v, const Vec3& normal);

/// Cross product a × b (Cross(kForward, kRight) == kUp, Cross(kRight, kUp) == kForward).
Vec3 Cross(const Vec3& a, const Vec3& b);
/// Dot product.
float Dot(const Vec2& a, const Vec2& b);
/// Dot product.
float Dot(const Vec3& a, const Vec3& b);
/// Component-wise product.
Vec3 Scale(const Vec3& a, const Vec3& b);
/// Component-wise minimum.
Vec3 Min(const Vec3& a, const Vec3& b);
/// Component-wise maximum.
Vec3 Max(const Vec3& a, const Vec3& b);

}  // namespace platform::math
