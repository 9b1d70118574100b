/*
 * Tests two cameras and the rotation smoothing. The follow camera takes its framing from a
 * CameraTarget on its target, or else from its defaults, and moves there smoothly after a first
 * frame that snaps. Tests of exact positions therefore run one frame first and switch smoothing
 * off. The chase camera instead closes a fixed share of the distance each frame while a timed
 * focus lasts.
 */
#include "engine/render/Camera.h"
#include "engine/time/Engine.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/CameraManager.h"
#include "game/vehicle/CameraTarget.h"
#include "game/vehicle/QuaternionUtil.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    return Distance(a, b) <= tolerance;
}

// A follow camera on the vehicle at (1, 0, 2): offset (0, 10, -8), looking down 45°,
// field of view 50, smoothing 0.2 s.
class CameraFollowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        vehicle = GameObject::Create("Vehicle")->transform();
        vehicle->SetPosition(Vector3(1.0f, 0.0f, 2.0f));
        GameObject* rig = GameObject::Create("CameraRig");
        cam = rig->AddComponent<Camera>();
        follow = rig->AddComponent<CameraFollow>();
        follow->camera = cam;
        follow->target = vehicle;
        follow->defaultProperties.positionOffset = Vector3(0.0f, 10.0f, -8.0f);
        follow->defaultProperties.rotation = Vector3(45.0f, 0.0f, 0.0f);
        follow->defaultProperties.fov = 50.0f;
        follow->defaultProperties.smoothTime = 0.2f;
        // Subscribed before any frame has run, so the change made when the camera first takes its
        // target is counted too.
        follow->TargetChanged.Add(DelegateKey::Tagged(this, 1), [this] { ++targetChanges; });
    }
    Vector3 Position() const { return follow->transform()->Position(); }
    // The angle in degrees between the camera's rotation and the given one, so different Euler
    // angles for the same rotation still compare as equal.
    float TurnFrom(const Vector3& euler) const {
        return QuatAngle(follow->transform()->Rotation(), FromEuler(euler));
    }

    Transform* vehicle = nullptr;
    Camera* cam = nullptr;
    CameraFollow* follow = nullptr;
    int targetChanges = 0;
};

TEST_F(CameraFollowTest, TheFirstFrameSnapsToTwiceTheOffsetThenTheCameraSettlesOnIt) {
    EXPECT_EQ(CameraFollow::Instance(), follow);
    Frames(1);
    EXPECT_EQ(targetChanges, 1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(follow->FirstFrame());
    // Twice the offset from the vehicle: (1, 0, 2) + 2 × (0, 10, -8) = (1, 20, -14). It later
    // settles at the single offset, (1, 10, -6).
    EXPECT_TRUE(Near(Position(), Vector3(1.0f, 20.0f, -14.0f), 1e-5f));
    EXPECT_LT(TurnFrom(Vector3(45.0f, 0.0f, 0.0f)), 1e-3f);
    Frames(1);
    EXPECT_LT(Position().y, 20.0f);
    EXPECT_GT(Position().y, 10.0f);
    Frames(180);
    EXPECT_TRUE(Near(Position(), Vector3(1.0f, 10.0f, -6.0f)));
    EXPECT_NEAR(cam->fieldOfView, 50.0f, 1e-2f);

    // The static instance must be cleared with its object, or later code would find a destroyed
    // camera.
    Destroy(follow->gameObject());
    Frames(1);
    EXPECT_EQ(CameraFollow::Instance(), nullptr);
}

TEST_F(CameraFollowTest, AFocusTargetFramesItselfAndTheVehicleGetsTheDefaultsBack) {
    GameObject* spot = GameObject::Create("UnlockSpot");
    spot->transform()->SetPosition(Vector3(-20.0f, 0.0f, 30.0f));
    CameraFollow::Properties& own = spot->AddComponent<CameraTarget>()->properties;
    own.positionOffset = Vector3(0.0f, 5.0f, 5.0f);
    own.rotation = Vector3(30.0f, 180.0f, 0.0f);
    own.fov = 70.0f;
    own.smoothTime = 0.1f;
    Frames(60);

    follow->SetTarget(spot->transform());
    // The first change was the vehicle at the start, the second is the spot; SetTarget reports it
    // at once, before a frame runs.
    EXPECT_EQ(targetChanges, 2);
    Frames(1);
    EXPECT_GT(Distance(Position(), Vector3(-20.0f, 5.0f, 35.0f)), 1.0f);  // glides, no snap
    Frames(120);
    // The spot's own offset is used: (-20, 0, 30) + (0, 5, 5) = (-20, 5, 35).
    EXPECT_TRUE(Near(Position(), Vector3(-20.0f, 5.0f, 35.0f)));
    EXPECT_LT(TurnFrom(Vector3(30.0f, 180.0f, 0.0f)), 0.05f);
    EXPECT_NEAR(cam->fieldOfView, 70.0f, 1e-2f);

    follow->SetTarget(vehicle);
    Frames(180);
    EXPECT_TRUE(Near(Position(), Vector3(1.0f, 10.0f, -6.0f)));
    EXPECT_LT(TurnFrom(Vector3(45.0f, 0.0f, 0.0f)), 0.05f);
    EXPECT_NEAR(cam->fieldOfView, 50.0f, 1e-2f);
}

// The vehicle is turned to face +x and scaled up; smoothing is off, so each frame is exact.
struct SpaceCase {
    const char* name;
    Space position, rotation;
    Vector3 offset;  // expected, before zoom
    Vector3 euler;   // expected
};

TEST_F(CameraFollowTest, OffsetAndRotationInWorldOrTargetAxes) {
    const SpaceCase cases[] = {
        {"world", Space::World, Space::World, {0, 10, -8}, {45, 0, 0}},
        {"self: behind the vehicle, turned with it",
         Space::Self,
         Space::Self,
         {-8, 10, 0},
         {45, 90, 0}},
    };
    // A quarter turn takes +z to +x, so in the target's axes the 8 units behind become -8 on x:
    // (0, 10, -8) turns into (-8, 10, 0). The scale of 3 must not stretch the offset, which is why
    // it is set.
    vehicle->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    vehicle->SetLocalScale(Vector3(3.0f));
    follow->defaultProperties.smoothTime = 0.0f;
    // Uses up the first frame, which places the camera at twice the offset, before any exact
    // comparison.
    Frames(1);
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        follow->defaultProperties.positionSpace = c.position;
        follow->defaultProperties.rotationSpace = c.rotation;
        Frames(3);
        EXPECT_TRUE(Near(Position(), vehicle->Position() + c.offset));
        EXPECT_LT(TurnFrom(c.euler), 0.05f);
    }
}

TEST_F(CameraFollowTest, ZoomDividesTheOffsetAndNoSmoothingFollowsEachFrame) {
    follow->defaultProperties.smoothTime = 0.0f;
    Frames(1);
    for (float zoom : {2.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        follow->SetZoom(zoom);
        for (int i = 0; i < 5; ++i) {
            vehicle->SetPosition(vehicle->Position() + Vector3(0.5f, 0.0f, 0.25f));
            Frames(1);
            // Zoom 2 halves the offset to (0, 5, -4), zoom 0.5 doubles it to (0, 20, -16). The
            // vehicle moves before each frame, so a camera lagging by even one frame would fail.
            EXPECT_TRUE(Near(Position(), vehicle->Position() + Vector3(0.0f, 10.0f, -8.0f) / zoom));
        }
    }
}

TEST(QuaternionUtilTest, SmoothingTowardTheSameRotationWithTheOtherSignTakesTheShortPath) {
    const Quaternion start = QuatIdentity();
    const Quaternion turn = AngleAxis(20.0f, Vector3(0.0f, 1.0f, 0.0f));
    // A quaternion and its negative are the same rotation. Damping straight toward the negated
    // numbers would swing the long way round, and widest would then exceed 20°.
    const Quaternion flipped = Quat(-turn.x, -turn.y, -turn.z, -turn.w);
    Quaternion q = start;
    Quaternion velocity = Quat(0.0f, 0.0f, 0.0f, 0.0f);
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        q = QuaternionUtil::SmoothDamp(q, flipped, velocity, 0.25f, 1.0f / 60.0f);
        widest = std::max(widest, QuatAngle(start, q));
        EXPECT_NEAR(Dot(velocity, q), 0.0f, 1e-5f);  // the velocity stays tangent
    }
    EXPECT_LE(widest, 20.0f + 1e-2f);
    EXPECT_LT(QuatAngle(q, turn), 0.05f);
    EXPECT_NEAR(Dot(q, q), 1.0f, 1e-5f);
    // With no time passed the rotation must come back unchanged, and without dividing by the zero
    // time step.
    EXPECT_EQ(QuaternionUtil::SmoothDamp(start, turn, velocity, 0.25f, 0.0f), start);
}

TEST_F(CameraFollowTest, TheChaseCameraClosesInOnAFocusUntilItsTimeIsUp) {
    GameObject* rig = GameObject::Create("ChaseRig");
    auto* chase = rig->AddComponent<CameraManager>();
    chase->chaseLerpSpeed = 0.5f;
    EXPECT_EQ(CameraManager::Instance(), chase);
    Frames(1);
    EXPECT_EQ(rig->transform()->Position(), Vector3(0.0f));  // nothing to chase: stays
    chase->FocusSet(vehicle, 0.5f);
    Frames(1);
    // A lerp speed of 0.5 covers half the way in one frame: from the origin toward (1, 0, 2) gives
    // (0.5, 0, 1).
    EXPECT_TRUE(Near(rig->transform()->Position(), Vector3(0.5f, 0.0f, 1.0f)));
    // The focus lasts 0.5 s, about 30 frames, so by now it has run out and left the list. From
    // here on the camera must hold its place.
    Frames(40);
    EXPECT_TRUE(chase->TargetList().empty());
    const Vector3 left = rig->transform()->Position();
    Frames(5);
    EXPECT_EQ(rig->transform()->Position(), left);
}

}  // namespace
}  // namespace furrow
