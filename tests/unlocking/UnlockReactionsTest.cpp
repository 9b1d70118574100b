// What follows a real payment, and only a real payment: the camera's look at the next pad with
// the player's input off, the analytics event, and nothing of it again at the next start.
#include "engine/input/Input.h"
#include "game/unlocking/UnlockableHandler.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/DragInput.h"
#include "game/vehicle/PlayerProvider.h"
#include "unlocking/UnlockFixture.h"

namespace furrow::testing {
namespace {

class UnlockReactionsTest : public UnlockTest {
public:
    void SetUp() override {
        UnlockTest::SetUp();
        engine->AddSystem(&input);
    }
    void TearDown() override {
        engine->RemoveSystem(&input);
        UnlockTest::TearDown();
    }
    // The spot guards a farm whose handler points at the next pad; the vehicle drives by drag.
    void StartLevel() {
        Start({Spot(10)}, [this](Scene& s) {
            GameObject* next = s.CreateObject("NextPad");
            next->transform()->SetPosition(Vector3(20.0f, 0.0f, 0.0f));
            auto* handler = guarded[0]->AddComponent<UnlockableHandler>();
            handler->unlocker = spots[0];
            handler->nextUnlocker = next->transform();
            handler->playerProvider = &players;
            GameObject* cameraObject = s.CreateObject("Camera");
            camera = cameraObject->AddComponent<CameraFollow>();
            camera->target = vehicle->transform();
            s.CreateObject("DragInput")->AddComponent<DragInput>();
            vehicle->inputProvider = &dragProvider;
            vehicle->playerProvider = &players;
        });
        vehicle->GetOn();
        reportFrame = 0;
        spots[0]->onUnlockedEvent.Add(DelegateKey::Tagged(this, 9),
                                      [this] { reportFrame = static_cast<int>(Time::FrameCount()); });
    }
    std::string CameraTarget() const {
        Transform* t = CameraFollow::Instance() ? CameraFollow::Instance()->Target() : nullptr;
        return t ? t->gameObject()->Name() : "";
    }
    // Pays the spot from the pad and returns once it has reported.
    void PayAndWaitForTheReport() {
        wallet->Add("cash", 50);
        Frames(3);
        Park(Vector3(0.0f));
        for (int i = 0; i < 600 && !reportFrame; ++i) Frames(1);
        ASSERT_GT(reportFrame, 0);
    }
    Vector3 VehiclePosition() const { return vehicle->transform()->Position(); }

    InputSystem input;
    DragInputProvider dragProvider;
    PlayerProvider players;
    CameraFollow* camera = nullptr;
    int reportFrame = 0;
};

TEST_F(UnlockReactionsTest, TheCameraLooksAtTheNextPadForTwoSecondsWhileDragsAreIgnored) {
    StartLevel();
    PayAndWaitForTheReport();
    EXPECT_EQ(CameraTarget(), "Vehicle");
    Seconds(1.9f);
    EXPECT_EQ(CameraTarget(), "Vehicle");
    EXPECT_TRUE(vehicle->InputConnected());
    Seconds(0.2f);
    EXPECT_EQ(CameraTarget(), "NextPad");
    EXPECT_FALSE(vehicle->InputConnected());

    // A drag while the camera is away moves nothing.
    const Vector2 finger(270.0f, 300.0f);
    input.PointerDown(finger);
    Frames(1);
    input.PointerMove(finger + Vector2(0.0f, 60.0f));
    const Vector3 before = VehiclePosition();
    Seconds(1);
    EXPECT_LT(Distance(VehiclePosition(), before), 1e-3f);

    // Back after two seconds, with the finger still down: standing, until the finger moves.
    Seconds(1);
    EXPECT_EQ(CameraTarget(), "Vehicle");
    EXPECT_TRUE(vehicle->InputConnected());
    const Vector3 back = VehiclePosition();
    Seconds(0.5f);
    EXPECT_LT(Distance(VehiclePosition(), back), 1e-3f) << "no drive on a direction from before";
    input.PointerMove(finger + Vector2(60.0f, 60.0f));
    Seconds(0.5f);
    EXPECT_GT(VehiclePosition().x, back.x + 0.5f) << "the held finger steers from where it is";
    input.PointerUp(finger + Vector2(60.0f, 60.0f));
    Frames(1);
}

TEST_F(UnlockReactionsTest, OneEventPerUnlockAndARestartRepeatsNoneOfIt) {
    StartLevel();
    PayAndWaitForTheReport();
    Seconds(0.4f);
    EXPECT_TRUE(analytics->events.empty()) << "half a second after the report";
    Seconds(0.2f);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].first, "FarmUnlocked : spot");
    EXPECT_FALSE(analytics->events[0].second.has_value());
    Seconds(5);
    EXPECT_EQ(analytics->events.size(), 1u);
    EXPECT_FALSE(LevelNumber::HasJustLeveledUp);

    // The same store, the scene loaded again: the farm is back, nothing else happens.
    StartLevel();
    Seconds(5);
    EXPECT_GT(reportFrame, 0) << "the paid spot reports at start, so the farm spawns";
    EXPECT_TRUE(guarded[0]->ActiveSelf());
    EXPECT_EQ(LevelNumber::Value(), 2);
    EXPECT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(CameraTarget(), "Vehicle");
    EXPECT_TRUE(vehicle->InputConnected());
}

}  // namespace
}  // namespace furrow::testing
