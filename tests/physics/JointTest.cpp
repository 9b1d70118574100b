/*
 * Exercises a joint between a fixed post and a cart, looking at how far the cart turns or drifts
 * after a kick. SetUp connects the two at the origin. Connecting records the current relative
 * rotation as the rest pose, and the tests use this to choose what the angular drive returns to.
 */
#include "engine/physics/ConfigurableJoint.h"
#include "physics/PhysicsFixture.h"

namespace furrow {
namespace {

// A kinematic post at the origin and a weightless cart pinned to it by its centre.
class JointTest : public testing::PhysicsTest {
public:
    void SetUp() override {
        PhysicsTest::SetUp();
        post = AddBody(Make("Post", Vector3(0.0f)), true);
        GameObject* go = Make("Cart", Vector3(0.0f));
        AddBox(go, Vector3(1.0f, 0.5f, 2.0f));
        cart = AddBody(go, false);
        joint = go->AddComponent<ConfigurableJoint>();
        // Comes last, when the cart and the post both have their bodies.
        joint->SetConnectedBody(post);
    }
    // Degrees between the cart's rotation and the given one.
    float TurnFrom(const Quaternion& q) const {
        return QuatAngle(cart->transform()->Rotation(), q);
    }

    Rigidbody* post = nullptr;
    Rigidbody* cart = nullptr;
    ConfigurableJoint* joint = nullptr;
};

TEST_F(JointTest, DrivesLeaveFreeOrPullBackToRest) {
    struct Row {
        const char* name;
        JointDrive drive;
        bool returns;
    };
    const Row rows[] = {
        {"no spring: free", {0.0f, 0.0f, kMaxFloat}, false},
        {"spring and damper: back to rest", {40.0f, 8.0f, kMaxFloat}, true},
        {"spring without torque to spend: free", {40.0f, 8.0f, 0.0f}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undo the previous row's turn and spin before reconnecting; otherwise the leftover turn
        // would become the new rest pose.
        cart->SetRotation(QuatIdentity());
        cart->SetAngularVelocity(Vector3(0.0f));
        joint->SetConnectedBody(post);  // rest: the pose right now
        joint->SetAngularYZDrive(row.drive);
        EXPECT_EQ(joint->AngularYZDrive(), row.drive);
        Frames(1);
        // Left free, 1 rad/s over 90 frames, about 1.5 s, gives some 86 degrees, well past the 60
        // asked for below.
        cart->SetAngularVelocity(Vector3(0, 1, 0));  // a kick about the vertical axis
        Frames(90);
        if (row.returns)
            EXPECT_LT(TurnFrom(QuatIdentity()), 3.0f);
        else
            EXPECT_GT(TurnFrom(QuatIdentity()), 60.0f);
        EXPECT_LT(Magnitude(cart->transform()->Position()), 0.01f);  // the anchor holds
    }
}

TEST_F(JointTest, DriveWrittenAtRunTimeActsOnTheLiveJoint) {
    Frames(1);
    cart->SetAngularVelocity(Vector3(0, 3, 0));
    Frames(30);
    ASSERT_GT(TurnFrom(QuatIdentity()), 45.0f);
    cart->SetAngularVelocity(Vector3(0.0f));
    // There is no reconnect here, so the rest pose is still the one from SetUp and the cart has to
    // turn all the way back to identity.
    joint->SetAngularYZDrive({40.0f, 8.0f, kMaxFloat});
    Frames(180);
    EXPECT_LT(TurnFrom(QuatIdentity()), 3.0f);
}

TEST_F(JointTest, DisconnectedJointIsInactiveAndReconnectsFromCurrentPoses) {
    joint->SetAngularYZDrive({40.0f, 8.0f, kMaxFloat});
    Frames(1);
    EXPECT_TRUE(joint->IsActive());

    joint->SetConnectedBody(nullptr);
    // No frame has run since the disconnect: the state must change at once.
    EXPECT_FALSE(joint->IsActive());
    cart->SetVelocity(Vector3(1, 0, 0));
    const Quaternion turned = AngleAxis(45.0f, Vector3(0, 1, 0));
    cart->SetRotation(turned);
    Frames(60);
    EXPECT_NEAR(cart->transform()->Position().x, 1.0f, 0.05f);  // nothing held it

    // The turn of 45 degrees becomes the rest rotation, but the anchors stay at the centres, so
    // the cart is still drawn back over the metre it drifted.
    joint->SetConnectedBody(post);
    EXPECT_TRUE(joint->IsActive());
    cart->SetVelocity(Vector3(0.0f));
    Frames(180);
    // Pulled back onto the post, and at rest in the turn it had when it was reconnected.
    EXPECT_LT(Magnitude(cart->transform()->Position()), 0.02f);
    EXPECT_LT(TurnFrom(turned), 3.0f);
}

TEST_F(JointTest, JointWithoutABodyOnItsObjectStaysInactive) {
    auto* loose = Make("Loose", Vector3(0.0f))->AddComponent<ConfigurableJoint>();
    loose->SetConnectedBody(post);
    Frames(1);
    EXPECT_FALSE(loose->IsActive());
    EXPECT_TRUE(joint->IsActive());
    // Destroying the connected body has to deactivate the cart's joint immediately, and the step
    // that follows must cope with the joint outliving its partner.
    world().DestroyImmediate(post->gameObject());
    EXPECT_FALSE(joint->IsActive());
    Frames(1);
}

}  // namespace
}  // namespace furrow
