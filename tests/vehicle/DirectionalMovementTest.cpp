#include <cmath>

#include "vehicle/VehicleFixture.h"

namespace furrow {
namespace {

const Vector3 kUp(0.0f, 1.0f, 0.0f);

class DirectionalMovementTest : public testing::VehicleTest {
protected:
    // Degrees between the mover's facing and +z, positive toward +x.
    static float Heading(const Movement_Directional* m) {
        return SignedAngle(Vector3(0, 0, 1), m->transform()->Forward(), kUp);
    }
};

// A hovering mover at the origin, probing 2 units ahead in 15° steps up to 60°, wanting +z
// at 4 units/s. Pads are small ground squares under a single probe point.
struct GroundCase {
    const char* name;
    std::vector<float> padsAt;  // probe deflections (degrees) that have ground under them
    bool fullGround = false;
    uint32_t mask = 1u << testing::kGroundLayer;
    float step = 15.0f;
    float maxAngle = 60.0f;
    float expectedDeflection = 0.0f;  // NaN: stops
};

TEST_F(DirectionalMovementTest, TheGroundSearchDeflectsAndSlowsOrStops) {
    const float stops = std::nanf("");
    const GroundCase cases[] = {
        {"ground ahead: straight at full speed", {}, true},
        {"ground two steps left: along it at cos(30°)",
         {-30.0f},
         false,
         1u << testing::kGroundLayer,
         15,
         60,
         -30.0f},
        {"ground one step right", {15.0f}, false, 1u << testing::kGroundLayer, 15, 60, 15.0f},
        {"the right is tried before the left",
         {-15.0f, 15.0f},
         false,
         1u << testing::kGroundLayer,
         15,
         60,
         15.0f},
        {"ground only at the maximum: out of reach",
         {60.0f},
         false,
         1u << testing::kGroundLayer,
         15,
         60,
         stops},
        {"no ground anywhere", {}, false, 1u << testing::kGroundLayer, 15, 60, stops},
        {"empty mask: no search, no slowdown", {}, false, 0u, 15, 60, 0.0f},
        {"no angle to search: never found", {}, true, 1u << testing::kGroundLayer, 15, 0, stops},
        {"zero step tries straight only (ahead)",
         {0.0f},
         false,
         1u << testing::kGroundLayer,
         0,
         60,
         0.0f},
        {"zero step tries straight only (left)",
         {-15.0f},
         false,
         1u << testing::kGroundLayer,
         0,
         60,
         stops},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> made;
        if (c.fullGround) made.push_back(Ground(Vector3(0.0f), Vector3(50.0f, 1.0f, 50.0f)));
        for (float a : c.padsAt) {
            Vector3 probe = AngleAxis(a, kUp) * Vector3(0.0f, 0.0f, 2.0f);
            made.push_back(Ground(Vector3(probe.x, 0.0f, probe.z), Vector3(0.3f, 1.0f, 0.3f)));
        }
        Movement_Directional* m = Mover(Vector3(0.0f, 1.0f, 0.0f));
        m->radius = 2.0f;
        m->groundLayerMask = LayerMask{c.mask};
        m->stayOnGroundStep = c.step;
        m->stayOnGroundMaxAngle = c.maxAngle;
        m->MovementDirection = Vector3(0.0f, 0.0f, 1.0f);
        Frames(1);
        Vector3 v = m->MyRigidbody()->Velocity();
        if (std::isnan(c.expectedDeflection)) {
            EXPECT_NEAR(Magnitude(Horizontal(v)), 0.0f, 1e-5f);
        } else {
            float a = c.expectedDeflection;
            Vector3 want = AngleAxis(a, kUp) * Vector3(0, 0, 1) * 4.0f * std::cos(a * kDeg2Rad);
            EXPECT_NEAR(v.x, want.x, 1e-4f);
            EXPECT_NEAR(v.z, want.z, 1e-4f);
        }
        EXPECT_GT(Heading(m), -1e-3f);  // it faces the wanted direction, not the deflected one
        EXPECT_LT(Heading(m), 1e-3f);
        world().DestroyImmediate(m->gameObject());
        for (GameObject* g : made) world().DestroyImmediate(g);
    }
}

TEST_F(DirectionalMovementTest, AtAnEdgeItSlidesAlongAndWithoutGroundItFallsAndTurns) {
    Ground(Vector3(0.0f), Vector3(10.0f, 1.0f, 10.0f));  // x and z within ±5
    Movement_Directional* m = Mover(Vector3(0.0f, 0.5f, 2.0f), true);
    m->MovementDirection = Normalized(Vector3(1.0f, 0.0f, 1.0f));
    float maxZ = -10.0f, maxX = -10.0f, minY = 10.0f;
    for (int i = 0; i < 360; ++i) {
        Frames(1);
        Vector3 p = m->transform()->Position();
        maxX = std::max(maxX, p.x);
        maxZ = std::max(maxZ, p.z);
        if (i > 30) minY = std::min(minY, p.y);
    }
    EXPECT_LT(maxZ, 5.0f);
    EXPECT_LT(maxX, 5.0f);
    EXPECT_GT(maxX, 3.0f);  // reached the edge at x ≈ 2 and slid on along it
    EXPECT_GT(minY, 0.2f);  // resting on the ground all along (half the box is 0.25)

    Movement_Directional* off = Mover(Vector3(20.0f, 5.0f, 0.0f), true);
    off->MovementDirection = Vector3(1.0f, 0.0f, 0.0f);
    Frames(30);
    Vector3 p = off->transform()->Position();
    EXPECT_NEAR(p.x, 20.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_LT(p.y, 5.0f - 0.5f * 9.81f * 0.25f + 0.1f);  // half a second of free fall, about
    EXPECT_NEAR(Heading(off), 45.0f, 1.0f);              // and it keeps turning
}

// The turn is a rate of real time: the same whatever the frame time, the number of physics
// steps in a frame, or the game speed.
struct TurnCase {
    const char* name;
    float frameTime;
    float timeScale;
};

TEST_F(DirectionalMovementTest, TurnsAtItsRateOfRealTimeHoweverFramesAndStepsFall) {
    const TurnCase cases[] = {
        {"60 fps", 1.0f / 60.0f, 1.0f},
        {"60 fps at half game speed", 1.0f / 60.0f, 0.5f},
        {"20 fps: three steps a frame", 1.0f / 20.0f, 1.0f},
        {"3 fps: four steps a frame, the cap", 1.0f / 3.0f, 1.0f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        Movement_Directional* m = Mover(Vector3(0.0f, 1.0f, 0.0f));
        m->groundLayerMask = LayerMask{};
        m->MovementDirection = Normalized(Vector3(1.0f, 0.0f, -1.0f));  // 135° to the right
        engine->RunFrames(RoundToInt(1.0f / c.frameTime), c.frameTime);
        EXPECT_NEAR(Heading(m), 90.0f, 3.0f);
        world().DestroyImmediate(m->gameObject());
    }
}

TEST_F(DirectionalMovementTest, FacingZItTurnsToXInAboutOneSecondAlsoAtHalfGameSpeed) {
    Time::SetTimeScale(0.5f);
    Movement_Directional* m = Mover(Vector3(0.0f, 1.0f, 0.0f));
    m->groundLayerMask = LayerMask{};
    m->MovementDirection = Vector3(1.0f, 0.0f, 0.0f);
    Frames(54);
    EXPECT_GT(90.0f - Heading(m), 4.0f);
    Frames(10);
    EXPECT_NEAR(Heading(m), 90.0f, 1e-3f);

    m->SetCanMove(false);  // forbidden to move: stops and no longer turns
    m->MovementDirection = Vector3(0.0f, 0.0f, 1.0f);
    Frames(4);
    EXPECT_EQ(Horizontal(m->MyRigidbody()->Velocity()), Vector3(0.0f));
    EXPECT_NEAR(Heading(m), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace furrow
