/*
 * Tolerant comparisons of vectors and rotations that return a gtest AssertionResult, so a failing
 * EXPECT_TRUE prints both values.
 */
#pragma once
#include <gtest/gtest.h>

#include <sstream>

#include "engine/math/Math.h"

namespace furrow::test {

inline testing::AssertionResult VecNear(const Vector3& actual, const Vector3& expected,
                                        float tolerance = 1e-5f) {
    // A NaN component makes this comparison false, so it is reported as a failure.
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    std::ostringstream out;
    out << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
    return testing::AssertionFailure() << out.str();
}

// Same rotation: q and -q count as equal.
inline testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                             float tolerance = 1e-5f) {
    // For unit quaternions this is the cosine of half the angle between them, so the default
    // tolerance accepts about 0.5°. Longer inputs could pass wrongly.
    float d = std::fabs(Dot(a, b));
    if (d >= 1.0f - tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", "
           << b.y << ", " << b.z << ", " << b.w << "), |dot| " << d;
}

}  // namespace furrow::test
