/*
 * Implements the vector, quaternion, matrix and smoothing functions of the math library. Templates
 * in the unnamed namespace hold the logic shared by the vector sizes, and the public overloads
 * forward to them. Angles are in degrees except in the Vector3 RotateTowards, which takes radians.
 * Degenerate input, such as a vector too short to have a direction, is mostly answered with a
 * neutral result (zero or identity), and several functions test for that result. The quaternion
 * functions treat q and -q as the same rotation.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace furrow {
namespace {

constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kAngleEpsilon = 1e-15f;
// Compared with a squared distance, so vectors closer than about 0.00001 count as equal.
constexpr float kVecEqualsSqr = 9.99999944e-11f;
constexpr double kPiD = 3.14159265358979323846;

template <typename V>
V NormalizedImpl(const V& v) {
    // Vectors of length 0.00001 or less become exactly zero. AngleAxis, FromToRotation and
    // LookRotation compare with zero to detect a missing direction.
    float m = std::sqrt(glm::dot(v, v));
    return m > kNormalizeEpsilon ? v / m : V(0.0f);
}

template <typename V>
float AngleImpl(const V& from, const V& to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kAngleEpsilon) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

template <typename V>
V ClampMagnitudeImpl(const V& v, float maxLength) {
    float sqr = glm::dot(v, v);
    // Comparing squares avoids the root for vectors already short enough. (3, 4) limited to 2
    // becomes (1.2, 1.6).
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

template <typename V>
V MoveTowardsImpl(const V& current, const V& target, float maxDistance) {
    V delta = target - current;
    float sqr = glm::dot(delta, delta);
    // Returning target itself makes arrival exact, and the zero test prevents a division by zero
    // below. A negative maxDistance never arrives: it moves current away from target.
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
    return current + delta / std::sqrt(sqr) * maxDistance;
}

// A unit vector at right angles to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    // The helper axis must not be nearly parallel to v, or the cross product would vanish. X
    // serves unless v already points mostly along it.
    Vector3 other = std::fabs(v.x) < 0.9f ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, 1.0f, 0.0f);
    return Normalized(Cross(v, other));
}

// Half-angle terms in double so that quarter and half turns come out clean.
Quaternion AxisTurn(double degrees, const Vector3& unitAxis) {
    double half = degrees * (kPiD / 360.0);
    float s = static_cast<float>(std::sin(half));
    return Quat(unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, static_cast<float>(std::cos(half)));
}

// Brings an angle into [0, 360). fmod keeps the sign, so -90 becomes 270; a tiny negative angle
// rounds to 360 as a float and is reset to 0.
float Wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    return f + 0.0f;  // no -0
}

}  // namespace

Vector2 Normalized(const Vector2& v) {
    return NormalizedImpl(v);
}
Vector3 Normalized(const Vector3& v) {
    return NormalizedImpl(v);
}
Vector4 Normalized(const Vector4& v) {
    return NormalizedImpl(v);
}

bool VecEquals(const Vector2& a, const Vector2& b) {
    return SqrMagnitude(a - b) < kVecEqualsSqr;
}
bool VecEquals(const Vector3& a, const Vector3& b) {
    return SqrMagnitude(a - b) < kVecEqualsSqr;
}
bool VecEquals(const Vector4& a, const Vector4& b) {
    return SqrMagnitude(a - b) < kVecEqualsSqr;
}

float Angle(const Vector2& from, const Vector2& to) {
    return AngleImpl(from, to);
}
float Angle(const Vector3& from, const Vector3& to) {
    return AngleImpl(from, to);
}

float SignedAngle(const Vector2& from, const Vector2& to) {
    // This is the z component of the cross product: (1, 0) to (0, 1) gives +90. Zero counts as
    // positive, so opposite vectors give +180.
    float sign = from.x * to.y - from.y * to.x >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& up) {
    float sign = Dot(up, Cross(from, to)) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistance) {
    return MoveTowardsImpl(current, target, maxDistance);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    return MoveTowardsImpl(current, target, maxDistance);
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
    float currentLength = Magnitude(current);
    float targetLength = Magnitude(target);
    // Without a direction at both ends there is no angle to turn through, so the vector moves in a
    // straight line instead.
    if (currentLength <= kNormalizeEpsilon || targetLength <= kNormalizeEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 from = current / currentLength;
    Vector3 to = target / targetLength;
    // Length and direction change independently: the length may still be on its way when the turn
    // is complete, and the reverse.
    float length = MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    float angle = std::acos(Clamp(Dot(from, to), -1.0f, 1.0f));
    if (maxRadiansDelta >= angle) return to * length;

    Vector3 axis = Cross(from, to);
    float axisLength = Magnitude(axis);
    // Opposite directions have no cross product to define the plane of the turn, so any
    // perpendicular axis is used.
    axis = axisLength > 1e-6f ? axis / axisLength : AnyPerpendicular(from);
    // Turning away stops once the direction is opposite the target.
    float step = std::max(maxRadiansDelta, angle - kPi);
    // Since axis is at right angles to from, the general rotation formula reduces to these two
    // terms.
    Vector3 direction = from * std::cos(step) + Cross(axis, from) * std::sin(step);
    return direction * length;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = Dot(onNormal, onNormal);
    if (sqr < kEpsilonFloat) return Vector3(0.0f);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (0, 2,
    // 0) gives 8 / 4 = 2, hence (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float sqr = Dot(planeNormal, planeNormal);
    // The vector comes back whole where Project returns zero, so the two results still add up to
    // v.
    if (sqr < kEpsilonFloat) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

std::string FormatVector3(const Vector3& v) {
    return "(" + FormatFixed(v.x, 2) + ", " + FormatFixed(v.y, 2) + ", " + FormatFixed(v.z, 2) +
           ")";
}

Quaternion Normalized(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    // Falls back to identity, not to zero as the vector versions do, so the result is still a
    // rotation.
    if (m <= kNormalizeEpsilon) return QuatIdentity();
    return Quat(q.x / m, q.y / m, q.z / m, q.w / m);
}

Quaternion Inverse(const Quaternion& q) {
    // n is the squared length, hence the squared threshold. Dividing the conjugate by it gives a
    // true inverse for quaternions that are not unit length too.
    float n = Dot(q, q);
    if (n <= kNormalizeEpsilon * kNormalizeEpsilon) return QuatIdentity();
    return Quat(-q.x / n, -q.y / n, -q.z / n, q.w / n);
}

Quaternion FromEuler(const Vector3& degrees) {
    Quaternion qx = AxisTurn(degrees.x, Vector3(1.0f, 0.0f, 0.0f));
    Quaternion qy = AxisTurn(degrees.y, Vector3(0.0f, 1.0f, 0.0f));
    Quaternion qz = AxisTurn(degrees.z, Vector3(0.0f, 0.0f, 1.0f));
    // Applied to a vector, the z turn acts first, then x, then y. ToEuler takes its matrix apart
    // in this same order, so the two must change together.
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& rotation) {
    // Entries of R = Ry * Rx * Rz, normalised and computed in double: the float input is an
    // exact rotation, and near x = ±90 the y and z terms are tiny and must stay consistent.
    double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length <= kNormalizeEpsilon) return Vector3(0.0f);
    x /= length;
    y /= length;
    z /= length;
    w /= length;
    double m00 = 1.0 - 2.0 * (y * y + z * z);
    double m02 = 2.0 * (x * z + w * y);
    double m10 = 2.0 * (x * y + w * z);
    double m11 = 1.0 - 2.0 * (x * x + z * z);
    double m12 = 2.0 * (y * z - w * x);
    double m20 = 2.0 * (x * z - w * y);
    double m22 = 1.0 - 2.0 * (x * x + y * y);

    double cosX = std::hypot(m02, m22);
    // cosX is not negative, so x comes out between -90 and 90 before wrapping. The angles may
    // therefore differ from those given to FromEuler while describing the same rotation: (120, 0,
    // 0) returns as (60, 180, 180).
    double ex = std::atan2(-m12, cosX);
    double ey;
    double ez;
    // Below this the two turns are not separable at float precision (x within about
    // 0.00006 degrees of ±90): fold z into y.
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // At x = 90 only the difference of y and z matters: (90, 50, 20) comes back as (90, 30,
        // 0).
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double toDegrees = 180.0 / kPiD;
    return Vector3(Wrap360(ex * toDegrees), Wrap360(ey * toDegrees), Wrap360(ez * toDegrees));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 unit = Normalized(axis);
    if (unit == Vector3(0.0f)) return QuatIdentity();
    return AxisTurn(degrees, unit);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return QuatIdentity();
    float d = Dot(a, b);
    if (d >= 1.0f - 1e-6f) return QuatIdentity();
    // Near a half turn both c and 1 + d below approach zero, so the axis is picked separately; w =
    // 0 is a turn of 180 degrees.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = AnyPerpendicular(a);
        return Quat(axis.x, axis.y, axis.z, 0.0f);
    }
    Vector3 c = Cross(a, b);
    // These parts are the wanted quaternion scaled by twice the cosine of the half angle, which
    // normalising removes. No trigonometry is needed.
    return Normalized(Quat(c.x, c.y, c.z, 1.0f + d));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) return QuatIdentity();
    Vector3 right = Cross(Normalized(up), f);
    float rightLength = Magnitude(right);
    // up is zero or parallel to forward, so it can't fix the roll; the shortest turn from +Z is
    // used.
    if (rightLength <= 1e-6f) return FromToRotation(Vector3(0.0f, 0.0f, 1.0f), f);
    right /= rightLength;
    Vector3 trueUp = Cross(f, right);
    // The columns are the images of X, Y and Z. Recomputing trueUp makes them perpendicular even
    // if up was tilted towards forward.
    return Normalized(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

float QuatAngle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q measure as the same rotation.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Differences below about 0.16 degrees are reported as 0, so RotateTowards jumps to its target
    // from there whatever the step.
    if (d > 0.999999f) return 0.0f;
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = QuatAngle(from, to);
    // A step that reaches the target returns it exactly, so callers can test for arrival.
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    // Flipping the sign of one end keeps its rotation but takes the shorter way round. At t = 1
    // the result may thus be -b.
    if (d < 0.0f) {
        end = Quat(-b.x, -b.y, -b.z, -b.w);
        d = -d;
    }
    float wa;
    float wb;
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by.
        wa = 1.0f - t;
        wb = t;
    } else {
        double theta = std::acos(static_cast<double>(d));
        double s = std::sin(theta);
        // For d = 0.5, theta is 60 degrees, and at t = 0.5 both weights are 0.5 / 0.866 = 0.577.
        wa = static_cast<float>(std::sin((1.0 - t) * theta) / s);
        wb = static_cast<float>(std::sin(t * theta) / s);
    }
    return Normalized(Quat(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                           a.w * wa + end.w * wb));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

// Blends the components and renormalises, which is cheaper than Slerp but does not turn at an even
// rate. The sign picks the shorter way round.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Normalized(
        Quat(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb));
}

// Scaling the rotation's columns equals translation * rotation * scale: a point is scaled, then
// rotated, then moved. With scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0) lands
// on (7, 0, 0).
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    glm::mat3 r = glm::mat3_cast(rotation);
    Matrix4 m(1.0f);
    m[0] = Vector4(r[0] * scale.x, 0.0f);
    m[1] = Vector4(r[1] * scale.y, 0.0f);
    m[2] = Vector4(r[2] * scale.z, 0.0f);
    m[3] = Vector4(position, 1.0f);
    return m;
}

// Follows target like a critically damped spring. The caller keeps velocity between calls, as each
// step continues from it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x). With smoothTime 0.5 and deltaTime 0.1, x is 0.4 and e is 0.670; from
    // rest at 0 towards 10 with no speed limit in effect, out is 0.62 and velocity 10.7.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target limits the speed; target is then moved to match, and
    // original keeps the real one for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when out has passed the target in the direction of travel, and also when current is
    // already on the target and out is not above it.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        // Resting on the target during a zero-length frame would otherwise make velocity
        // 0/0 and poison every later frame.
        velocity = deltaTime != 0.0f ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 original = target;
    float maxChange = maxSpeed * smoothTime;
    // The difference is shortened as a whole, so the speed limit doesn't bend the path as limiting
    // each axis would.
    change = ClampMagnitude(change, maxChange);
    Vector3 clampedTarget = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 out = clampedTarget + (change + temp) * e;
    // Overshoot means out lies beyond the target as seen from current, which makes this dot
    // product positive. The result then snaps to the target and velocity becomes zero.
    if (Dot(original - current, out - original) > 0.0f) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}

}  // namespace furrow
