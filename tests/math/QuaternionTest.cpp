/*
 * Fixes the rotation conventions: component order, turning direction, Euler order and the range of
 * angles read back. Since q and -q are the same rotation, and several Euler triples can describe
 * one, most checks compare what rotations do to vectors instead of their components. The later
 * tests cover building rotations from directions, measuring and limiting angles, interpolation,
 * and the degenerate inputs that would otherwise divide by zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "tests/math/Near.h"

namespace furrow {
namespace {

using test::SameRotation;
using test::VecNear;

const Vector3 kRight(1, 0, 0);
const Vector3 kUp(0, 1, 0);
const Vector3 kForward(0, 0, 1);
// Where the three axes go fixes a linear map completely; the fourth vector adds one with mixed
// components and signs.
const Vector3 kProbes[] = {kRight, kUp, kForward, Vector3(0.3f, -0.5f, 0.8f)};

// Compares two rotations by their effect, so q and -q agree. It returns the first failing probe's
// message, which shows the two rotated vectors.
testing::AssertionResult SameAction(const Quaternion& a, const Quaternion& b,
                                    float tolerance = 1e-4f) {
    for (const Vector3& p : kProbes) {
        auto r = VecNear(a * p, b * p, tolerance);
        if (!r) return r;
    }
    return testing::AssertionSuccess();
}

TEST(Quaternion, ComponentOrderAndIdentity) {
    // Four different numbers make any swap of components show up, such as w placed first.
    Quaternion q = Quat(1, 2, 3, 4);
    EXPECT_EQ(q.x, 1);
    EXPECT_EQ(q.y, 2);
    EXPECT_EQ(q.z, 3);
    EXPECT_EQ(q.w, 4);
    EXPECT_EQ(QuatIdentity() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(Quaternion, AngleAxisTurnsForwardTowardRight) {
    EXPECT_TRUE(VecNear(AngleAxis(90, kUp) * kForward, kRight));
    // The axis has length 3, so it must be normalised before use; at 45° both components are √0.5.
    EXPECT_TRUE(VecNear(AngleAxis(45, Vector3(0, 3, 0)) * kForward,
                        Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f))));
    // A zero axis has no direction and gives no rotation.
    EXPECT_TRUE(SameRotation(AngleAxis(30, Vector3(0)), QuatIdentity()));

    Quaternion q = AngleAxis(90, kUp);
    EXPECT_TRUE(VecNear(Forward(q), kRight));
    // The turn that takes forward to right also takes right to backward.
    EXPECT_TRUE(VecNear(Right(q), -kForward));
    EXPECT_TRUE(VecNear(Up(q), kUp));
}

TEST(Quaternion, FromEulerAppliesZThenXThenY) {
    // Each case is chosen so that the wrong order gives a different vector.
    struct Case {
        Vector3 euler, input, expected;
    };
    // In the last row z turns +x to +y, then x turns +y to +z, which is forward.
    const Case cases[] = {
        {{0, 90, 90}, kRight, kUp},       // z before y (y first would give -z)
        {{90, 90, 0}, kForward, -kUp},    // x before y (y first would give +x)
        {{90, 0, 90}, kRight, kForward},  // z before x (x first would give +y)
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(FromEuler(c.euler) * c.input, c.expected)) << c.euler.x << c.euler.y;
    }

    // q1 * q2 applies q2 first, so the composition reads right to left.
    Vector3 e(25, -40, 70);
    Quaternion composed = AngleAxis(e.y, kUp) * AngleAxis(e.x, kRight) * AngleAxis(e.z, kForward);
    EXPECT_TRUE(SameAction(FromEuler(e), composed));
}

TEST(Quaternion, EulerReadsBackInZeroTo360) {
    struct Case {
        Vector3 written, read;
    };
    // Angles are reduced by whole turns: 400 reads as 40 and 725 as 5. Each x is within ±90 of
    // zero after wrapping, so the triple itself comes back.
    const Case cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},       {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},       {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, 0}, {0, 0, 0}},           {{-30, 400, 725}, {330, 40, 5}},
        {{80, 190, 300}, {80, 190, 300}},
    };
    for (const Case& c : cases) {
        Vector3 read = ToEuler(FromEuler(c.written));
        for (int i = 0; i < 3; ++i) {
            // 360 and 0 are the same angle; the range excludes 360.
            float diff = std::fabs(DeltaAngle(read[i], c.read[i]));
            EXPECT_LT(diff, 1e-3f) << "axis " << i << " of " << c.written.x << ", " << c.written.y
                                   << ", " << c.written.z << " read " << read[i];
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
    }
}

TEST(Quaternion, EulerDecompositionRebuildsTheRotation) {
    // Includes x beyond ±90, where the read-back is a different but equal triple, and the
    // folds at exactly ±90.
    const Vector3 written[] = {{120, 30, 10}, {-170, 200, -80}, {90, 40, 25},
                               {-90, 10, 70}, {270, 0, 30},     {89.9f, 123, 321}};
    for (const Vector3& e : written) {
        Quaternion q = FromEuler(e);
        Vector3 read = ToEuler(q);
        // Compares rotations because the triple may differ: {120, 30, 10} is the same rotation as
        // {60, 210, 190}.
        EXPECT_TRUE(SameAction(FromEuler(read), q)) << e.x << ", " << e.y << ", " << e.z;
        EXPECT_TRUE(read.x <= 90.0f || read.x >= 270.0f) << read.x;
    }
}

TEST(Quaternion, LookRotationMapsForward) {
    // The last two are parallel to the default up, where a cross product with it vanishes and
    // another up has to be chosen.
    const Vector3 forwards[] = {kRight, -kForward, Vector3(1, 1, 1), Vector3(0.2f, -3, 0.1f),
                                kUp,    -kUp};
    for (const Vector3& f : forwards) {
        Quaternion q = LookRotation(f);
        // The inputs aren't all unit length, so the target is normalised.
        EXPECT_TRUE(VecNear(q * kForward, Normalized(f))) << f.x << f.y << f.z;
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, 1e-5f);
        // Holds even for the vertical directions, where the choice of up is otherwise free.
        EXPECT_NEAR(Dot(Up(q), Normalized(f)), 0.0f, 1e-5f);
    }
    // Not parallel to up: the result's up leans toward the requested up.
    EXPECT_TRUE(VecNear(Up(LookRotation(-kForward)), kUp));
    EXPECT_GT(Up(LookRotation(Vector3(1, 1, 1))).y, 0.0f);
    EXPECT_TRUE(VecNear(Up(LookRotation(kForward, kRight)), kRight));
    EXPECT_TRUE(SameRotation(LookRotation(Vector3(0)), QuatIdentity()));
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite vectors have a zero cross product and no unique axis, so just the mapped vector is
    // checked, not which half turn was taken.
    const Case cases[] = {{kRight, kUp},
                          {kRight, -kRight},
                          {kForward, kForward},
                          {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
                          {kUp, -kUp}};
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(FromToRotation(c.from, c.to) * Normalized(c.from), Normalized(c.to)));
    }
    EXPECT_TRUE(SameRotation(FromToRotation(Vector3(0), kUp), QuatIdentity()));
}

TEST(Quaternion, QuatAngleAndRotateTowards) {
    Quaternion a = QuatIdentity();
    Quaternion b = AngleAxis(90, kUp);
    EXPECT_NEAR(QuatAngle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(QuatAngle(a, AngleAxis(1, kUp)), 1.0f, 0.01f);
    // Within |dot| > 0.999999 the rotations count as equal.
    EXPECT_EQ(QuatAngle(a, AngleAxis(0.1f, kUp)), 0.0f);
    // The negated quaternion is the same rotation. Without the absolute value of the dot product
    // the angle would read 360.
    EXPECT_EQ(QuatAngle(b, Quat(-b.x, -b.y, -b.z, -b.w)), 0.0f);

    Quaternion step = RotateTowards(a, b, 30);
    EXPECT_NEAR(QuatAngle(a, step), 30.0f, 1e-2f);
    EXPECT_NEAR(QuatAngle(step, b), 60.0f, 1e-2f);
    // Exact equality: when the step covers the whole angle, the target itself comes back.
    EXPECT_EQ(RotateTowards(a, b, 200), b);  // never past the target
    // cos(0.05°) is about 0.9999996, above the threshold, so the angle measures 0 and even a 0.01°
    // step jumps the full 0.1°.
    Quaternion almost = AngleAxis(0.1f, kUp);
    EXPECT_EQ(RotateTowards(a, almost, 0.01f), almost);  // angle 0: lands on the target
}

TEST(Quaternion, SlerpAndLerpTakeTheShorterArc) {
    Quaternion a = QuatIdentity();
    Quaternion b = AngleAxis(90, kUp);
    EXPECT_TRUE(SameAction(Slerp(a, b, 0.5f), AngleAxis(45, kUp)));
    // At the midpoint the normalised straight line and the arc agree by symmetry, so both can
    // expect 45°; at other fractions they differ slightly.
    EXPECT_TRUE(SameAction(Lerp(a, b, 0.5f), AngleAxis(45, kUp)));
    EXPECT_TRUE(SameAction(Slerp(a, b, 2.0f), b));  // t clamped
    EXPECT_TRUE(SameAction(Lerp(a, b, -1.0f), a));
    // Twice the 90° arc extrapolates to 180°.
    EXPECT_TRUE(SameAction(SlerpUnclamped(a, b, 2.0f), AngleAxis(180, kUp)));

    // 270° about +y is -90° the short way: halfway is -45°.
    Quaternion far = AngleAxis(270, kUp);
    // The w of a 270° turn is cos(135°), which is negative, so one input must be negated first.
    // Without that, halfway would be 135°.
    EXPECT_TRUE(SameAction(Slerp(a, far, 0.5f), AngleAxis(-45, kUp)));
    EXPECT_TRUE(SameAction(Lerp(a, far, 0.5f), AngleAxis(-45, kUp)));
    // Nearly equal inputs take the linear path without dividing by a tiny sine.
    Quaternion near = AngleAxis(0.01f, kUp);
    Quaternion mid = Slerp(a, near, 0.5f);
    EXPECT_TRUE(std::isfinite(mid.w));
    EXPECT_TRUE(SameAction(mid, AngleAxis(0.005f, kUp)));
}

TEST(Quaternion, NormalizeInverseAndTrs) {
    // A zero quaternion can't be scaled to unit length, so identity stands in for it.
    EXPECT_TRUE(SameRotation(Normalized(Quat(0, 0, 0, 0)), QuatIdentity()));
    EXPECT_TRUE(SameRotation(Normalized(Quat(0, 2, 0, 0)), Quat(0, 1, 0, 0)));
    Quaternion q = FromEuler(10, 20, 30);
    EXPECT_TRUE(SameRotation(q * Inverse(q), QuatIdentity()));

    Matrix4 m = TRS(Vector3(1, 2, 3), AngleAxis(90, kUp), Vector3(2));
    // Scale, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then
    // (3, 2, 3). The w of 1 is what lets the translation apply.
    Vector4 p = m * Vector4(0, 0, 1, 1);
    EXPECT_TRUE(VecNear(Vector3(p), Vector3(3, 2, 3)));
}

}  // namespace
}  // namespace furrow
