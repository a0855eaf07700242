// Space conventions: Y up, Z forward, X right, a left-handed system. Angles are degrees at every API
// edge. A yaw of y degrees faces (sin y, 0, cos y). Euler angles (x = pitch, y = yaw, z = roll) compose
// roll about Z first, then pitch about X, then yaw about Y: q = yaw * pitch * roll. Euler angles read
// back from a rotation lie in [0, 360). No helper here ever returns NaN for finite input.
//
// Turning sense: a positive angle about an axis turns clockwise as seen from the axis's positive end
// looking back at the origin (the left-hand rule: thumb along the axis, fingers curl the positive way).
// So a positive yaw turns forward toward right, a positive pitch tips forward down, and a positive roll
// lifts right up:
//   FromEuler({0, 90, 0}) * forward = right  (+X)
//   FromEuler({90, 0, 0}) * forward = down   (-Y)
//   FromEuler({0, 0, 90}) * right   = up     (+Y)
// ToEuler gives pitch in [0, 90] or [270, 360). At pitch +-90 yaw and roll turn about the same axis;
// the whole turn is then reported as yaw, with roll 0.
#pragma once

#include "core/Types.hpp"

namespace Kiln::Space {

Quat FromEuler(const Vec3& degrees);
Vec3 ToEuler(const Quat& rotation); // each component in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);

// Rotation whose forward (+Z) points along `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity. A forward parallel to `up` (or a zero `up`) uses world up instead;
// a forward along world up then gives a pure pitch of -90 (looking up) or +90 (looking down).
Quat LookRotation(const Vec3& forward, const Vec3& up = VecUp);

// Both take the shorter arc (the target is negated when the dot product is negative); a blend of
// near-zero length gives the target. t is not clamped.
Quat Nlerp(const Quat& from, const Quat& to, float t);
Quat Slerp(const Quat& from, const Quat& to, float t);

Vec3 Forward(const Quat& rotation);
Vec3 Right(const Quat& rotation);
Vec3 Up(const Quat& rotation);

float WrapDegrees(float degrees);               // into [0, 360)
float DeltaAngle(float from, float to);         // shortest signed difference, in (-180, 180]
float LerpAngle(float from, float to, float t); // along the shortest way; t and the result not clamped
// Steps at most maxDelta toward target and lands on it exactly.
float MoveTowards(float current, float target, float maxDelta);
// Critically damped spring toward target; `velocity` carries over between calls. smoothTime is about the
// time to get there, floored at 0.0001 s; deltaTime must not be negative.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);
float AngleBetween(const Quat& a, const Quat& b); // degrees, in [0, 180]

} // namespace Kiln::Space
