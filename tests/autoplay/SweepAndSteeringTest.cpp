// Sweeps, ways around obstacles and getting unstuck, driven with a point vehicle that goes
// where it is pushed (and, against a wall, nowhere).
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/FarmSweep.h"
#include "app/autoplay/Steering.h"

namespace furrow::autoplay {
namespace {

float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

FarmView Field() {
    FarmView farm;
    farm.name = "Farm_Wheat";
    farm.center = {0, 6};
    farm.radius = 8;
    farm.area = std::make_pair(Vector2(-5.6f, 1.45f), Vector2(5.6f, 10.55f));
    return farm;
}

// A box from its centre and size in (x, z).
Obstacle Box(const char* name, Vector2 centre, Vector2 size) {
    const Vector2 h = size * 0.5f;
    return {name, ConvexHull({centre - h, centre + Vector2(h.x, -h.y), centre + h, centre + Vector2(-h.x, h.y)})};
}

TEST(FarmSweepTest, DrivesEveryRowEndToEndFromTheNearestCornerAndBackAgain) {
    FarmSweep sweep;
    const float tool = 2.4f;
    Vector2 car(6.5f, -1.0f);  // beside the farm's near right corner
    sweep.Start(Field(), car, tool);
    ASSERT_EQ(sweep.RowCount(), 4);
    // The rows cover the plants: none is further than half a tool from a row.
    EXPECT_LE(std::abs(sweep.Current().y - 1.45f), tool / 2);
    EXPECT_GT(sweep.Current().x, 5.6f);  // the right end of the first row

    // Drive a point vehicle at the points it gives, 1/60 s at a time, and note the rows
    // crossed end to end.
    std::vector<int> crossed;
    bool fromLeft = car.x < 0;
    float furthestOut = 0;
    for (int frame = 0; frame < 60 * 60 && crossed.size() < 7; ++frame) {
        const Vector2 to = sweep.Next(car) - car;
        const float d = Length(to);
        if (d > 1e-4f) car += to / d * std::min(d + 0.3f, 3.75f / 60.0f);
        furthestOut = std::max(furthestOut, std::abs(car.x));
        const bool left = car.x < -5.6f, right = car.x > 5.6f;
        if ((left && !fromLeft) || (right && fromLeft)) {
            crossed.push_back(sweep.Row());
            fromLeft = left;
        }
    }
    // Up the farm and back down, without crossing the end row twice in a row.
    EXPECT_EQ(crossed, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
    EXPECT_LT(furthestOut, 5.6f + FarmSweep::kEndMargin + 0.5f);
}

TEST(FarmSweepTest, BeforeThePlantsShowTheRowsGoAroundTheCentre) {
    FarmView farm = Field();
    farm.area.reset();
    FarmSweep sweep;
    sweep.Start(farm, {0, 20}, 2.4f);
    EXPECT_EQ(sweep.RowCount(), 4);  // 0.6 of the radius each way: 9.6 units, four tool widths
    // From beyond the far side, it starts on the far row, inside the farm.
    EXPECT_GT(sweep.Current().y, 9.0f);
    EXPECT_LT(sweep.Current().y, 6.0f + 4.8f);
}

TEST(NavigatorTest, GoesAroundAFenceRowAndKeepsItsDistance) {
    Navigator nav(1.2f);
    // Three fence pieces end to end, as in the level, with a rock beyond them.
    nav.SetObstacles({Box("Fence0", {-10, 12}, {4, 0.3f}), Box("Fence1", {-6, 12}, {4, 0.3f}),
                      Box("Fence2", {-2, 12}, {4, 0.3f}), {"Rock", AroundCircle({3, 16}, 0.7f)}});
    const Vector2 from(-4, 6), to(-4, 18);
    ASSERT_FALSE(nav.Clear(from, to));
    const std::vector<Vector2> route = nav.Route(from, to);
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.back(), to);
    // Round the nearer (right-hand) end at x = 0; no leg passes within the clearance.
    Vector2 at = from;
    for (Vector2 next : route) {
        EXPECT_TRUE(nav.Clear(at, next)) << next.x << ", " << next.y;
        at = next;
    }
    EXPECT_GT(route.front().x, 0.0f);
    EXPECT_LT(route.front().x, 2.0f);

    // A straight way that is clear is taken as it is.
    EXPECT_EQ(nav.Route({-6, 6}, {6, 6}), (std::vector<Vector2>{{6, 6}}));
    // A target just beside a fence (inside its clearance) is still reached straight.
    EXPECT_EQ(nav.Route({-6, 9}, {-6, 11.3f}), (std::vector<Vector2>{{-6, 11.3f}}));
}

TEST(ObstacleTest, InsideAndCrossingOnAGrownBox) {
    const Outline box = Grown(Box("b", {0, 0}, {2, 2}).outline, 0.5f);
    EXPECT_TRUE(Inside(box, {1.4f, 1.4f}));
    EXPECT_FALSE(Inside(box, {1.6f, 0}));
    EXPECT_TRUE(Crosses(box, {-3, 0}, {3, 0}));
    EXPECT_TRUE(Crosses(box, {-3, -3}, {0, 0}));
    EXPECT_FALSE(Crosses(box, {-3, 1.6f}, {3, 1.6f}));
    // Along an edge, or touching a corner, is no crossing.
    EXPECT_FALSE(Crosses(box, {-3, 1.5f}, {3, 1.5f}));
    EXPECT_FALSE(Crosses(box, {1.5f, 1.5f}, {3, 3}));
    // Ends short of it.
    EXPECT_FALSE(Crosses(box, {-3, 0}, {-1.6f, 0}));
}

TEST(SteeringTest, StopsOnItsMarkAndSlowsDownBeforeIt) {
    Steering steering(7);
    Drive far = steering.Towards({0, 0}, {10, 0}, true, 0);
    EXPECT_TRUE(far.hold);
    EXPECT_EQ(far.strength, 1.0f);
    EXPECT_EQ(far.direction, Vector2(1, 0));
    Drive near = steering.Towards({9, 0}, {10, 0}, true, 0.1);
    EXPECT_LT(near.strength, 1.0f);
    EXPECT_GT(near.strength, 0.0f);
    EXPECT_FALSE(steering.Towards({9.8f, 0}, {10, 0}, true, 0.2).hold);
    // Passing through, it never slows.
    EXPECT_EQ(steering.Towards({9.8f, 0}, {10, 0}, false, 0.3).strength, 1.0f);
}

TEST(SteeringTest, PushingAgainstAWallBacksOffAtASeededAngleThenTriesAgain) {
    auto run = [](uint32_t seed, Vector2& backOff) {
        Steering steering(seed);
        const Vector2 wall(0, 0);
        double t = 0;
        for (; t < 5 && !steering.Unsticking(t); t += 0.2) {
            const Drive d = steering.Towards(wall, {0, 10}, false, t);
            EXPECT_TRUE(d.hold);
            steering.Watch(wall, true, t);
        }
        EXPECT_TRUE(steering.Unsticking(t));
        EXPECT_NEAR(t, 2.0, 0.21);
        backOff = steering.Towards(wall, {0, 10}, false, t).direction;
        // Away from the wall it pushed at (+z), to one side.
        EXPECT_LT(backOff.y, -0.15f);
        EXPECT_GT(std::abs(backOff.x), 0.45f);
        // Then it tries the way again.
        EXPECT_EQ(steering.Towards(wall, {0, 10}, false, t + 1.0).direction, Vector2(0, 1));
        EXPECT_EQ(steering.TimesStuck(), 1);
    };
    Vector2 a, b;
    run(3, a);
    run(3, b);
    EXPECT_EQ(a, b);
    // A moving vehicle is never stuck.
    Steering moving(3);
    for (double t = 0; t < 6; t += 0.2) {
        moving.Towards({0, static_cast<float>(t)}, {0, 100}, false, t);
        moving.Watch({0, static_cast<float>(t)}, true, t);
        EXPECT_FALSE(moving.Unsticking(t));
    }
}

}  // namespace
}  // namespace furrow::autoplay
