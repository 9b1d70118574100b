#pragma once
// Vector and rotation math on GLM types. World axes: y up, z forward, x right (left-handed);
// angles are degrees unless a name says radians. All functions are free functions in
// namespace furrow, overloaded per type; scalar helpers and the float constants
// (kEpsilonFloat, kMaxFloat, ...) come from Numbers.h.
//
// Note: GLM's default constructors leave vectors and quaternions uninitialised; write
// QuatIdentity() or Vector3(0.0f) explicitly.
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

#include "engine/math/Numbers.h"

namespace furrow {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // components x, y, z, w
using Matrix4 = glm::mat4;

// GLM's own constructor takes (w, x, y, z); this one takes the engine's order.
inline Quaternion Quat(float x, float y, float z, float w) {
    return Quaternion(w, x, y, z);
}
inline Quaternion QuatIdentity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// --- Vectors ---

inline float Dot(const Vector2& a, const Vector2& b) {
    return glm::dot(a, b);
}
inline float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
inline float Dot(const Vector4& a, const Vector4& b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrMagnitude(const Vector2& v) {
    return glm::dot(v, v);
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
inline float SqrMagnitude(const Vector4& v) {
    return glm::dot(v, v);
}
inline float Magnitude(const Vector2& v) {
    return std::sqrt(SqrMagnitude(v));
}
inline float Magnitude(const Vector3& v) {
    return std::sqrt(SqrMagnitude(v));
}
inline float Magnitude(const Vector4& v) {
    return std::sqrt(SqrMagnitude(v));
}
inline float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(a - b);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}
// Component-wise product.
inline Vector2 Scale(const Vector2& a, const Vector2& b) {
    return a * b;
}
inline Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}
inline Vector4 Scale(const Vector4& a, const Vector4& b) {
    return a * b;
}

// Unit vector, or zero when the length is at most 1e-5 (no NaN from tiny vectors).
Vector2 Normalized(const Vector2& v);
Vector3 Normalized(const Vector3& v);
Vector4 Normalized(const Vector4& v);
inline Vector4 Normalize4(const Vector4& v) {
    return Normalized(v);
}

// Approximately equal: squared distance below 9.99999944e-11.
bool VecEquals(const Vector2& a, const Vector2& b);
bool VecEquals(const Vector3& a, const Vector3& b);
bool VecEquals(const Vector4& a, const Vector4& b);

// Unsigned angle in degrees, 0 when either vector is (near) zero.
float Angle(const Vector2& from, const Vector2& to);
float Angle(const Vector3& from, const Vector3& to);
// Positive when turning from -> to is counter-clockwise (2D), or when up·(from×to) >= 0.
float SignedAngle(const Vector2& from, const Vector2& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& up);

Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

inline Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Steps toward target by at most maxDistance, landing exactly on it.
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
// Turns current's direction toward target's by at most maxRadiansDelta and moves its length
// toward target's by at most maxMagnitudeDelta. Negative deltas turn away (up to opposite).
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);

// Projection onto a direction; zero when the direction is (near) zero.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
// v minus its part along the plane normal; v unchanged when |normal|² < kEpsilonFloat.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

// "(x.xx, y.yy, z.zz)", two decimals each, rounded as FormatFixed.
std::string FormatVector3(const Vector3& v);

// --- Quaternions ---
// q1 * q2 applies q2 first, then q1; q * v rotates v.

inline float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Unit quaternion; identity when the length is at most 1e-5 (a zero quaternion is no rotation).
Quaternion Normalized(const Quaternion& q);
Quaternion Inverse(const Quaternion& q);

// Euler angles in degrees, applied about z, then x, then y: q = qy * qx * qz.
Quaternion FromEuler(const Vector3& degrees);
inline Quaternion FromEuler(float x, float y, float z) {
    return FromEuler(Vector3(x, y, z));
}
// The matching decomposition, each angle in [0, 360). x comes back within [0, 90] or
// [270, 360); at x = ±90 the z turn is folded into y.
Vector3 ToEuler(const Quaternion& q);

// A positive angle about +y turns +z toward +x. A (near) zero axis gives identity.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Maps +z onto forward with +y kept as close to up as possible. Zero forward gives identity;
// forward parallel to up (or zero up) falls back to the shortest turn from +z.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));
// Shortest turn taking direction from onto direction to; identity if either is zero.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Angle between two rotations in degrees; 0 when |dot| > 0.999999.
float QuatAngle(const Quaternion& a, const Quaternion& b);
// Turns from toward to by at most maxDegrees (negative turns away).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Spherical interpolation along the shorter arc. Slerp clamps t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

inline Vector3 Forward(const Quaternion& q) {
    return q * Vector3(0.0f, 0.0f, 1.0f);
}
inline Vector3 Up(const Quaternion& q) {
    return q * Vector3(0.0f, 1.0f, 0.0f);
}
inline Vector3 Right(const Quaternion& q) {
    return q * Vector3(1.0f, 0.0f, 0.0f);
}

// Translation * rotation * scale.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

// --- Smoothing ---

// Critically damped spring toward target that never overshoots it. velocity is the caller's
// state across frames. Pass kInfinity as maxSpeed for no limit: a default cannot precede
// deltaTime, and a defaulted deltaTime would silently freeze callers that forget it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime);

}  // namespace furrow
