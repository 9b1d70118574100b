/*
 * Checks wheel steering and spin on the four-wheeled vehicle, and the spinner component by itself.
 * The vehicle tests write MovementDirection directly instead of dragging, step whole frames of
 * 1/60 s, and read the angles back from the wheels.
 */
#include "vehicle/VehicleFixture.h"

namespace furrow {
namespace {

class WheelTest : public testing::VehicleTest {};

TEST_F(WheelTest, AFrontWheelSettlesAtItsLimitSmoothlyAndARearWheelNeverSteers) {
    VehicleMovement* v = Vehicle();
    v->angularSpeed = 0.0f;  // keep facing +z
    // The test lays no ground, and with no ground layers either, the direction set below is the
    // only thing that steers.
    v->groundLayerMask = LayerMask{};
    for (TireManager* t : front) t->smoothTime = 0.3f;
    Frames(1);
    v->MovementDirection = Vector3(-1.0f, 0.0f, 0.0f);  // 90° to the left
    // Starting from 0 makes the first pass demand a turn to the left straight away.
    float previous = 0.0f;
    for (int i = 1; i <= 18; ++i) {  // 0.3 s
        Frames(1);
        float a = front[0]->SteeringAngle();
        EXPECT_LT(a, previous);  // steadily further, never past the limit
        EXPECT_GE(a, -30.0f);
        previous = a;
    }
    EXPECT_GT(previous, -25.0f);  // partway after one smoothing time
    EXPECT_LT(previous, -10.0f);
    Frames(120);
    // The wanted angle of -90° is held at the wheel's limit of 30°.
    EXPECT_NEAR(front[0]->SteeringAngle(), -30.0f, 0.01f);
    Vector3 wheelForward = Forward(front[1]->transform()->LocalRotation());
    // The x part of the forward vector is sin(-30°) = -0.5.
    EXPECT_NEAR(wheelForward.x, -0.5f, 1e-3f);  // turned left about its up axis
    EXPECT_EQ(rear[0]->SteeringAngle(), 0.0f);
    EXPECT_EQ(rear[0]->transform()->LocalRotation(), QuatIdentity());
}

TEST_F(WheelTest, WheelsSpinWithTheSpeedAndStopAtOnceWithTheMover) {
    VehicleMovement* v = Vehicle();
    Frames(1);
    v->MovementDirection = Vector3(0.0f, 0.0f, 1.0f);
    // A quarter of the fixture's 4 units/s gives 1 unit/s, hence 360°/s of spin.
    v->SetLinearSpeedRatio(0.25f);
    Frames(1);
    Transform* mesh = rear[0]->Spinner()->transform();
    EXPECT_EQ(rear[0]->Spinner()->Rotation(), Vector3(360.0f, 0.0f, 0.0f));  // 1 unit/s
    const Quaternion before = mesh->LocalRotation();
    Frames(1);
    EXPECT_NEAR(QuatAngle(before, mesh->LocalRotation()), 6.0f, 1e-2f);  // 360°/s for 1/60 s

    v->MovementDirection = Vector3(0.0f);
    // One frame passes the stop on to the spinner; the mesh must then keep its exact rotation.
    Frames(1);
    EXPECT_EQ(rear[0]->Spinner()->Rotation(), Vector3(0.0f));
    const Quaternion stopped = mesh->LocalRotation();
    Frames(3);
    EXPECT_EQ(mesh->LocalRotation(), stopped);
}

TEST_F(WheelTest, ASpinnerRunsOnGameTimeOrOnRealTime) {
    Time::SetTimeScale(0.5f);
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "real time" : "game time");
        GameObject* go = GameObject::Create("Spinner");
        auto* s = go->AddComponent<ObjectSpinner>();
        s->SetRotation(Vector3(0.0f, 90.0f, 0.0f));
        s->SetUseUnscaledTime(unscaled);
        s->SetSpace(Space::World);
        Frames(30);  // half a second of real time
        // At 90°/s, 0.5 s of real time turns 45°, while at half time scale only 0.25 s of game
        // time passes, giving 22.5°.
        EXPECT_NEAR(go->transform()->EulerAngles().y, unscaled ? 45.0f : 22.5f, 1e-2f);
    }
}

}  // namespace
}  // namespace furrow
