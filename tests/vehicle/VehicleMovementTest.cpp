#include "game/vehicle/ICartWheels.h"
#include "vehicle/VehicleFixture.h"

namespace furrow {
namespace {

using testing::kScreenCentre;

class VehicleMovementTest : public testing::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Ground(Vector3(0.0f), Vector3(200.0f, 1.0f, 200.0f));
    }
    Vector3 Velocity() const { return vehicle->MyRigidbody()->Velocity(); }
    Vector3 Spin(const TireManager* t) const { return t->Spinner()->Rotation(); }

    VehicleMovement* vehicle = nullptr;
};

// Radius = 0.05 × 960 px = 48 px: 24 px is half strength, 48 px full strength.
TEST_F(VehicleMovementTest, ADragDrivesAtItsStrengthAndAReleaseStopsWithinOneStep) {
    vehicle = Vehicle();
    Frames(1);
    ASSERT_FLOAT_EQ(drag->Radius(), 48.0f);

    Press(kScreenCentre);
    EXPECT_EQ(Horizontal(Velocity()), Vector3(0.0f));
    MoveTo(kScreenCentre + Vector2(24.0f, 0.0f));
    Frames(1);
    EXPECT_NEAR(Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Velocity().z, 0.0f, 1e-4f);
    EXPECT_EQ(Spin(front[0]), Vector3(720.0f, 0.0f, 0.0f));  // 360°/s per unit × 2 units/s
    EXPECT_EQ(Spin(rear[1]), Vector3(720.0f, 0.0f, 0.0f));

    MoveTo(kScreenCentre + Vector2(48.0f, 0.0f));
    Frames(1);
    EXPECT_NEAR(Velocity().x, 4.0f, 1e-4f);
    EXPECT_EQ(Spin(front[1]), Vector3(1440.0f, 0.0f, 0.0f));
    // Facing +z and driving toward +x: the front wheels turn right, the rear ones never steer.
    EXPECT_GT(front[0]->SteeringAngle(), 5.0f);
    EXPECT_EQ(front[0]->SteeringAngle(), front[1]->SteeringAngle());
    EXPECT_EQ(rear[0]->SteeringAngle(), 0.0f);

    Frames(60);  // facing +x by now
    Release();
    EXPECT_EQ(Spin(front[0]), Vector3(0.0f));  // in the frame of the release
    Frames(1);
    EXPECT_EQ(Horizontal(Velocity()), Vector3(0.0f));

    ASSERT_TRUE(VecEquals(vehicle->transform()->Forward(), Vector3(1, 0, 0)));
    Press(kScreenCentre);
    MoveTo(kScreenCentre + Vector2(0.0f, 48.0f));
    Frames(1);
    EXPECT_NEAR(Velocity().z, 4.0f, 1e-4f);
    EXPECT_NEAR(Velocity().x, 0.0f, 1e-4f);
    Frames(5);
    EXPECT_LT(front[0]->SteeringAngle(), -5.0f);  // +z lies to the left of its facing now
}

TEST_F(VehicleMovementTest, TheBodyMovesInTheFrameAfterTheDragIsSampled) {
    vehicle = Vehicle();
    Frames(1);
    Press(kScreenCentre);
    const Vector3 start = vehicle->transform()->Position();
    input.PointerMove(kScreenCentre + Vector2(48.0f, 0.0f));
    int moved = -1;
    for (int frame = 0; frame < 5 && moved < 0; ++frame) {
        Frames(1);  // frame 0 samples the move
        if (Distance(vehicle->transform()->Position(), start) > 1e-4f) moved = frame;
    }
    EXPECT_EQ(moved, 1);
}

TEST_F(VehicleMovementTest, InputOffKeepsTheLastDirectionAndInputBackStartsFromStanding) {
    vehicle = Vehicle();
    Frames(1);
    Press(kScreenCentre);
    MoveTo(kScreenCentre + Vector2(48.0f, 0.0f));
    vehicle->GetOff();
    vehicle->GetOff();
    EXPECT_EQ(drag->Dragging.Count(), 0u);
    MoveTo(kScreenCentre + Vector2(0.0f, 48.0f));  // not heard
    Frames(1);
    EXPECT_NEAR(Velocity().x, 4.0f, 1e-4f);

    // Still held when input comes back: the drag restarts where the finger is, so the vehicle
    // stands until the finger moves, and then goes the way it moves from there.
    vehicle->GetOn();
    vehicle->GetOn();
    EXPECT_EQ(drag->Dragging.Count(), 1u);
    Frames(2);
    EXPECT_EQ(Horizontal(Velocity()), Vector3(0.0f));
    MoveTo(kScreenCentre + Vector2(0.0f, 96.0f));
    Frames(1);
    EXPECT_NEAR(Velocity().z, 4.0f, 1e-4f);
    EXPECT_NEAR(Velocity().x, 0.0f, 1e-4f);

    // Lifted while input was off: the vehicle drives on until input is back, then stands.
    vehicle->GetOff();
    Release();
    Frames(1);
    EXPECT_NEAR(Velocity().z, 4.0f, 1e-4f);
    vehicle->GetOn();
    Frames(1);
    EXPECT_EQ(Horizontal(Velocity()), Vector3(0.0f));

    Destroy(vehicle->gameObject());
    Frames(1);
    EXPECT_EQ(drag->Dragging.Count() + drag->DragFinished.Count() + drag->DragStarted.Count(), 0u);
}

// Records every roll of the cart train's wheels.
class CartWheelsProbe : public Component, public ICartWheels {
public:
    struct Roll {
        uint64_t frame;
        float speed;
        Vector3 forward, direction, up;
    };
    void RollCartsTires(float speed, const Vector3& forward, const Vector3& direction,
                        const Vector3& up) override {
        rolls.push_back({Time::FrameCount(), speed, forward, direction, up});
    }
    std::vector<Roll> rolls;
};

TEST_F(VehicleMovementTest, TheCartTrainRollsOncePerFrameEvenWithoutWheelsOfItsOwn) {
    vehicle = Vehicle(Vector3(0.0f, 1.0f, 0.0f), false);
    auto* carts = vehicle->gameObject()->AddComponent<CartWheelsProbe>();
    Frames(1);
    EXPECT_EQ(players.PlayerMovement(), vehicle);
    Press(kScreenCentre);
    MoveTo(kScreenCentre + Vector2(24.0f, 0.0f));
    carts->rolls.clear();
    Frames(3);
    ASSERT_EQ(carts->rolls.size(), 3u);
    for (size_t i = 0; i < carts->rolls.size(); ++i) {
        const auto& r = carts->rolls[i];
        EXPECT_EQ(r.frame, carts->rolls[0].frame + i);
        EXPECT_FLOAT_EQ(r.speed, 2.0f);
        EXPECT_EQ(r.direction, Vector3(1, 0, 0));
        EXPECT_TRUE(VecEquals(r.up, Vector3(0, 1, 0)));
    }
    EXPECT_TRUE(VecEquals(carts->rolls.back().forward, vehicle->transform()->Forward()));
    Release();
    EXPECT_EQ(carts->rolls.back().speed, 0.0f);
}

}  // namespace
}  // namespace furrow
