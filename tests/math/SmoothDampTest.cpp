/*
 * Checks the scalar and vector forms of SmoothDamp against a reference step in double, then over
 * many frames and at the edges of their input. Both forms take the velocity by reference and
 * rewrite it, so a caller must keep one velocity per value and pass it back each frame. The long
 * runs do exactly that, while the single-step checks start from a fresh copy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"
#include "tests/math/Near.h"

namespace furrow {
namespace {

// The step written out in double, as the reference for one frame.
struct Step {
    double out, velocity;
};
// Steps a critically damped spring, with e standing in for exp(-x) as a rational polynomial. For 0
// to 10 with smoothTime 1 and dt 0.1: omega = 2, x = 0.2, change = -10, temp = -2, so out = 10 -
// 12e and velocity = 4e.
Step ReferenceStep(double current, double target, double velocity, double smoothTime, double dt) {
    double omega = 2.0 / smoothTime;
    double x = omega * dt;
    double e = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
    double change = current - target;
    double temp = (velocity + omega * change) * dt;
    return {target + (change + temp) * e, (velocity - omega * temp) * e};
}

TEST(SmoothDamp, SingleStepMatchesTheFormula) {
    struct Case {
        float current, target, velocity, smoothTime, dt;
    };
    const Case cases[] = {
        {0, 10, 0, 1, 0.1f}, {5, -3, 2, 0.3f, 1 / 60.0f}, {100, 101, -4, 2, 0.5f}};
    for (const Case& c : cases) {
        // SmoothDamp overwrites v, so a copy keeps the starting velocity for the reference and the
        // vector form.
        float v = c.velocity;
        float out = SmoothDamp(c.current, c.target, v, c.smoothTime, kInfinity, c.dt);
        Step ref = ReferenceStep(c.current, c.target, c.velocity, c.smoothTime, c.dt);
        EXPECT_NEAR(out, ref.out, 1e-4);
        EXPECT_NEAR(v, ref.velocity, 1e-4);

        // The vector form along one axis is the same step.
        Vector3 vel(0, c.velocity, 0);
        Vector3 vout = SmoothDamp(Vector3(0, c.current, 0), Vector3(0, c.target, 0), vel,
                                  c.smoothTime, kInfinity, c.dt);
        EXPECT_NEAR(vout.y, ref.out, 1e-4);
        EXPECT_NEAR(vel.y, ref.velocity, 1e-4);
    }
    // Hand check of the first case: e = 1 / 1.22108, out = 10 - 12e, velocity = 4e.
    float v = 0;
    EXPECT_NEAR(SmoothDamp(0, 10, v, 1, kInfinity, 0.1f), 10.0 - 12.0 / 1.22108, 1e-4);
    EXPECT_NEAR(v, 4.0 / 1.22108, 1e-4);
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, dt;
    };
    const Case cases[] = {{0, 10, 0.3f, 1 / 60.0f},
                          {10, -5, 1.0f, 1 / 30.0f},
                          {0, 1, 0.05f, 0.1f},
                          {3, 3.5f, 2.0f, 0.02f}};
    for (const Case& c : cases) {
        float x = c.from;
        float v = 0;
        Vector3 p(c.from, 0, 0);
        Vector3 pv(0);
        // Flips the differences for falling cases, so the same two checks mean "no step back" and
        // "not past the target" in both directions.
        float sign = c.to > c.from ? 1.0f : -1.0f;
        for (int i = 0; i < 2000; ++i) {
            float next = SmoothDamp(x, c.to, v, c.smoothTime, kInfinity, c.dt);
            ASSERT_GE((next - x) * sign, 0.0f) << "turned back at step " << i;
            ASSERT_LE((next - c.to) * sign, 0.0f) << "overshot at step " << i;
            x = next;
            p = SmoothDamp(p, Vector3(c.to, 0, 0), pv, c.smoothTime, kInfinity, c.dt);
            ASSERT_LE((p.x - c.to) * sign, 0.0f) << "vector overshot at step " << i;
        }
        EXPECT_NEAR(x, c.to, 1e-4f);
        EXPECT_NEAR(p.x, c.to, 1e-4f);
    }
}

TEST(SmoothDamp, ZeroSmoothTimeFollowsAlmostExactly) {
    float v = 0;
    // omega is 2 / smoothTime, so a plain zero would divide by zero. The tolerance allows a tiny
    // remainder after one frame.
    EXPECT_NEAR(SmoothDamp(0, 10, v, 0, kInfinity, 1 / 60.0f), 10.0f, 1e-3f);
    Vector3 vv(0);
    EXPECT_TRUE(test::VecNear(SmoothDamp(Vector3(0), Vector3(4, 5, 6), vv, 0, kInfinity, 1 / 60.0f),
                              Vector3(4, 5, 6), 1e-3f));
}

TEST(SmoothDamp, MaxSpeedLimitsTravel) {
    float x = 0, v = 0;
    Vector3 p(0), pv(0);
    const float dt = 1 / 60.0f;
    for (int i = 0; i < 600; ++i) {  // ten seconds
        x = SmoothDamp(x, 1000, v, 0.5f, 2.0f, dt);
        p = SmoothDamp(p, Vector3(0, 0, 1000), pv, 0.5f, 2.0f, dt);
    }
    // Unlimited it would be at 1000 by now; at 2 units/s it covers about 20.
    EXPECT_GT(x, 15.0f);
    // The cap allows 2 * 10 = 20 units, and speeding up from rest costs a little of that.
    EXPECT_LT(x, 21.0f);
    EXPECT_NEAR(p.z, x, 1e-3f);
    EXPECT_NEAR(v, 2.0f, 0.05f);
}

TEST(SmoothDamp, OvershootLandsOnTargetAndStops) {
    float v = 1000;
    // The bare formula would give temp = (1000 - 20) * 0.1 = 98 and out = 10 + 88 / 1.22108, about
    // 82. Being past the target, the step must end on it with no velocity left to carry it on.
    EXPECT_EQ(SmoothDamp(0, 10, v, 1, kInfinity, 0.1f), 10.0f);
    EXPECT_EQ(v, 0.0f);

    Vector3 vv(1000, 0, 0);
    EXPECT_EQ(SmoothDamp(Vector3(0), Vector3(10, 0, 0), vv, 1, kInfinity, 0.1f), Vector3(10, 0, 0));
    EXPECT_EQ(vv, Vector3(0));
}

TEST(SmoothDamp, PausedFrameAtRestKeepsVelocityFinite) {
    // Resting on the target through a zero-length frame must not turn velocity into 0/0.
    float v = 0;
    EXPECT_EQ(SmoothDamp(5, 5, v, 0.3f, kInfinity, 0), 5.0f);
    EXPECT_EQ(v, 0.0f);
    // The next normal frame starts from the velocity the paused one left, so a NaN there would
    // spread into the value.
    EXPECT_NEAR(SmoothDamp(5, 6, v, 0.3f, kInfinity, 1 / 60.0f), 5.0f, 0.1f);
    EXPECT_TRUE(std::isfinite(v));

    // A paused frame in motion leaves the value and velocity alone.
    float moving = 2;
    // With dt = 0, e is 1 and temp is 0, so out = 5 + (1 - 5) = 1 and the velocity stays 2.
    EXPECT_EQ(SmoothDamp(1, 5, moving, 0.3f, kInfinity, 0), 1.0f);
    EXPECT_EQ(moving, 2.0f);
}

}  // namespace
}  // namespace furrow
