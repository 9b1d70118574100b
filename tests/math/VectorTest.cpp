#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "tests/math/Near.h"

namespace furrow {
namespace {

using test::VecNear;

const Vector3 kRight(1, 0, 0);
const Vector3 kUp(0, 1, 0);
const Vector3 kForward(0, 0, 1);

TEST(Vector, NormalizedGivesZeroForTinyVectors) {
    EXPECT_TRUE(VecNear(Normalized(Vector3(3, 4, 0)), Vector3(0.6f, 0.8f, 0)));
    EXPECT_EQ(Normalized(Vector3(1e-6f, 0, 0)), Vector3(0));
    EXPECT_EQ(Normalized(Vector3(0)), Vector3(0));
    EXPECT_EQ(Normalized(Vector2(0, 5e-6f)), Vector2(0));
    EXPECT_EQ(Normalize4(Vector4(0, 0, 0, 1e-6f)), Vector4(0));
    EXPECT_EQ(Normalize4(Vector4(0, 0, 0, 2)), Vector4(0, 0, 0, 1));
}

TEST(Vector, CrossIsTheStandardFormula) {
    EXPECT_EQ(Cross(kRight, kUp), kForward);
    EXPECT_EQ(Cross(kUp, kForward), kRight);
    EXPECT_EQ(Cross(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(-3, 6, -3));
}

TEST(Vector, VecEqualsThreshold) {
    EXPECT_TRUE(VecEquals(Vector3(1, 2, 3), Vector3(1, 2, 3 + 9e-6f)));
    EXPECT_FALSE(VecEquals(Vector3(1, 2, 3), Vector3(1, 2, 3 + 2e-5f)));
    EXPECT_TRUE(VecEquals(Vector2(0, 0), Vector2(5e-6f, 5e-6f)));
}

TEST(Vector, AngleAndSignedAngle) {
    EXPECT_FLOAT_EQ(Angle(kRight, kUp), 90.0f);
    EXPECT_FLOAT_EQ(Angle(kRight, -kRight), 180.0f);
    EXPECT_EQ(Angle(Vector3(0), kUp), 0.0f);
    // Parallel vectors whose cosine rounds past 1 must not give NaN.
    EXPECT_EQ(Angle(Vector3(1, 1, 1), Vector3(3, 3, 3)), 0.0f);
    EXPECT_FLOAT_EQ(Angle(Vector2(1, 0), Vector2(1, 1)), 45.0f);

    // Turning +z to +x about +y is positive, as with AngleAxis.
    EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, kUp), 90.0f);
    EXPECT_FLOAT_EQ(SignedAngle(kRight, kForward, kUp), -90.0f);
    EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, -kUp), -90.0f);
    EXPECT_FLOAT_EQ(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f);
    EXPECT_FLOAT_EQ(SignedAngle(Vector2(0, 1), Vector2(1, 0)), -90.0f);
}

TEST(Vector, ClampMagnitudeAndMoveTowards) {
    EXPECT_TRUE(VecNear(ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0)));
    EXPECT_EQ(ClampMagnitude(Vector3(3, 4, 0), 10.0f), Vector3(3, 4, 0));

    Vector3 target(10, 0, 0);
    EXPECT_TRUE(VecNear(MoveTowards(Vector3(0), target, 3.0f), Vector3(3, 0, 0)));
    EXPECT_EQ(MoveTowards(Vector3(9.5f, 0, 0), target, 3.0f), target);  // lands exactly
    EXPECT_EQ(MoveTowards(target, target, 0.0f), target);
    EXPECT_EQ(MoveTowards(Vector2(0), Vector2(0, 2), 5.0f), Vector2(0, 2));
}

TEST(Vector, LerpClampsAndUnclampedExtrapolates) {
    Vector3 a(0), b(10, 20, 30);
    EXPECT_EQ(Lerp(a, b, 0.5f), Vector3(5, 10, 15));
    EXPECT_EQ(Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Lerp(a, b, 2.0f), b);
    EXPECT_EQ(LerpUnclamped(a, b, 2.0f), Vector3(20, 40, 60));
    EXPECT_EQ(Lerp(Vector4(0), Vector4(4), 1.5f), Vector4(4));
}

TEST(Vector, RotateTowards) {
    // A 45° turn and a 0.5 length step toward a target twice as long.
    Vector3 v = RotateTowards(kRight, Vector3(0, 0, 2), kPi / 4, 0.5f);
    float h = std::sqrt(0.5f) * 1.5f;
    EXPECT_TRUE(VecNear(v, Vector3(h, 0, h)));
    // Enough budget lands on the target.
    EXPECT_TRUE(VecNear(RotateTowards(kRight, Vector3(0, 0, 2), 4.0f, 5.0f), Vector3(0, 0, 2)));
    // Opposite directions have no defined plane; the turn still takes one step.
    Vector3 opposite = RotateTowards(kRight, -kRight, kPi / 2, 0.0f);
    EXPECT_NEAR(Magnitude(opposite), 1.0f, 1e-5f);
    EXPECT_NEAR(Dot(opposite, kRight), 0.0f, 1e-5f);
    // A zero vector has no direction: only the length moves.
    EXPECT_TRUE(VecNear(RotateTowards(Vector3(0), Vector3(0, 3, 0), 1.0f, 1.0f), kUp));
}

TEST(Vector, ProjectOnPlaneAndScale) {
    EXPECT_TRUE(VecNear(ProjectOnPlane(Vector3(1, 2, 3), Vector3(0, 2, 0)), Vector3(1, 0, 3)));
    EXPECT_EQ(ProjectOnPlane(Vector3(1, 2, 3), Vector3(0)), Vector3(1, 2, 3));
    // |n|² = 1e-46 is below the smallest float: treated as no normal.
    EXPECT_EQ(ProjectOnPlane(Vector3(1, 2, 3), Vector3(1e-23f, 0, 0)), Vector3(1, 2, 3));
    EXPECT_TRUE(VecNear(Project(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(0, 2, 0)));
    EXPECT_EQ(Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_FLOAT_EQ(Distance(Vector3(1, 1, 1), Vector3(4, 5, 1)), 5.0f);
}

}  // namespace
}  // namespace furrow
