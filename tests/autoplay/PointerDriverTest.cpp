// The bot's finger through the real input system into the game's drag: the drag it makes
// is the drive it asked for.
#include <cmath>

#include "app/autoplay/PointerDriver.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "game/vehicle/DragInput.h"
#include "support/EngineFixture.h"

namespace furrow::autoplay {
namespace {

class PointerDriverTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem(&input);
        input.SetFeeder([this](InputSystem& in) { finger.Emit(in); });
        finger.SetScreen({540, 960});
        drag = GameObject::Create("Drag")->AddComponent<DragInput>();
        Frames(1);
    }
    void TearDown() override {
        input.SetFeeder(nullptr);
        engine->RemoveSystem(&input);
        EngineTest::TearDown();
    }
    InputSystem input;
    PointerDriver finger;
    DragInput* drag = nullptr;
};

TEST_F(PointerDriverTest, TheDragPointsTheWayAskedWithTheStrengthAsked) {
    struct Case {
        Vector2 direction;
        float strength;
    };
    const Case cases[] = {{{1, 0}, 1.0f}, {{0, 1}, 0.5f}, {{-1, -1}, 0.8f}, {{0.3f, -1}, 0.25f}, {{1, 0}, 1.0f}};
    for (const Case& c : cases) {
        finger.Drive(c.direction, c.strength);
        Frames(2);
        ASSERT_TRUE(drag->IsDragging());
        const Vector2 want = c.direction / std::sqrt(Dot(c.direction, c.direction));
        // Screen right is world +x, screen up is world +z.
        EXPECT_NEAR(drag->Direction().x, want.x, 1e-4f);
        EXPECT_NEAR(drag->Direction().z, want.y, 1e-4f);
        EXPECT_NEAR(drag->Ratio(), c.strength, 1e-4f);
        // A turn about never drags the origin away from the resting point.
        EXPECT_EQ(Vector2(drag->InitialMousePos()), finger.RestingPoint());
    }
    finger.Release();
    Frames(1);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_EQ(drag->Ratio(), 0.0f);
}

TEST_F(PointerDriverTest, ATapLiftsTheFingerFirstThenPressesAndReleasesOnItsOwnFrames) {
    finger.Drive({1, 0}, 1.0f);
    Frames(3);
    finger.Tap({270, 480});
    bool pressedAt = false;
    int downs = 0, ups = 0;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        downs += input.PointerWentDown();
        ups += input.PointerWentUp();
        pressedAt |= input.PointerWentDown() && input.PointerPosition() == Vector2(270, 480);
        // Never a press and a release in one frame.
        EXPECT_FALSE(input.PointerWentDown() && input.PointerWentUp());
    }
    EXPECT_TRUE(pressedAt);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2);  // the drive's finger, then the tap's
    EXPECT_FALSE(finger.Held());
    EXPECT_FALSE(input.PointerHeld());
}

}  // namespace
}  // namespace furrow::autoplay
