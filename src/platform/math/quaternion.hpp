#pragma once

// Rotations. Euler angles are (x, y, z) in degrees, applied z first, then x, then y
// (q = Ry * Rx * Rz on column vectors): positive y turns clockwise seen from above
// (kForward -> kRight), positive x tips kForward down, positive z lifts kRight to kUp.
// AngleAxis turns the same way: AngleAxis(90, kUp) takes kForward to kRight.
//
// Degenerate cases have fixed answers:
// - EulerAngles at gimbal lock (x = 90 or 270) gives z = 0 and puts the whole turn in y.
// - LookRotation with forward parallel to up, or zero up, gives FromToRotation(kForward, forward).
// - FromToRotation between opposite directions turns half way round about the part of kUp across
//   `from` (about kRight's part if `from` is vertical), so level vectors stay level.
// - A negative step in RotateTowards turns away from the target.

#include "platform/math/vector.hpp"

namespace platform::math {

/// The rotation that changes nothing.
Quat Identity();

/// Rotation from Euler angles in degrees: z about kForward, then x about kRight, then y about kUp.
Quat Euler(float x, float y, float z);
/// Rotation from Euler angles (x, y, z) in degrees; see Euler(float, float, float).
Quat Euler(const Vec3& degrees);
/// Euler angles of q in degrees, all in [0, 360), x in [0, 90] or [270, 360); Euler() rebuilds q.
Vec3 EulerAngles(const Quat& q);

/// Rotation of `degrees` about axis (need not be unit); identity for a zero axis.
Quat AngleAxis(float degrees, const Vec3& axis);

/// Rotation with z along forward and y as close to up as possible; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

/// Shortest rotation taking direction from onto direction to; identity if either is zero.
Quat FromToRotation(const Vec3& from, const Vec3& to);

/// Spherical blend from a to b along the shorter arc, with t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Spherical blend from a to b along the shorter arc; t outside 0..1 keeps turning along that arc.
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
/// Normalised linear blend along the shorter arc, t clamped to 0..1 (cheaper than Slerp).
Quat Lerp(const Quat& a, const Quat& b, float t);

/// Angle in degrees, 0..180, of the rotation taking a to b.
float Angle(const Quat& a, const Quat& b);
/// Turns from towards to by at most maxDegreesDelta, never past it.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta);

/// The rotation that undoes q.
Quat Inverse(const Quat& q);
/// q with length 1; identity for a zero quaternion.
Quat Normalized(const Quat& q);
/// Dot product of two quaternions (1 or -1 for the same rotation, when unit).
float Dot(const Quat& a, const Quat& b);
/// v rotated by q (the same as q * v).
Vec3 Rotate(const Quat& q, const Vec3& v);

/// Where q points kForward.
Vec3 Forward(const Quat& q);
/// Where q points kUp.
Vec3 Up(const Quat& q);
/// Where q points kRight.
Vec3 Right(const Quat& q);

}  // namespace platform::math
