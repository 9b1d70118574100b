#include <cmath>

#include "physics/PhysicsFixture.h"

namespace furrow {
namespace {

// Drives a body the way a vehicle does: sets the horizontal velocity each physics step and
// leaves the vertical one to the simulation.
class Driver : public Component {
public:
    Rigidbody* body = nullptr;
    Vector3 horizontal{0.0f};
    void FixedUpdate() override {
        Vector3 v = body->Velocity();
        body->SetVelocity(Vector3(horizontal.x, v.y, horizontal.z));
    }
};

class BodyTest : public testing::PhysicsTest {
public:
    // A ground slab with its top at y = 0, from -halfWidth to +halfWidth in x and z.
    BoxCollider* Ground(float halfWidth) {
        return AddBox(Make("Ground", Vector3(0, -0.5f, 0)),
                      Vector3(2 * halfWidth, 1, 2 * halfWidth));
    }
    // A unit box resting on the ground at the origin, upright, driven along +x.
    Rigidbody* Crate(float speed) {
        GameObject* go = Make("Crate", Vector3(0, 0.5f, 0));
        AddBox(go, Vector3(1.0f));
        Rigidbody* rb = AddBody(go, false, true);
        rb->SetFreezeRotation(true, true, true);
        auto* driver = go->AddComponent<Driver>();
        driver->body = rb;
        driver->horizontal = Vector3(speed, 0, 0);
        return rb;
    }
};

TEST_F(BodyTest, DrivenBodySlidesOnTheGroundAndStopsAtAFence) {
    Ground(20);
    AddBox(Make("Fence", Vector3(5, 1, 0)), Vector3(1, 2, 40));
    Rigidbody* crate = Crate(3.0f);

    Frames(60);
    Vector3 p = crate->transform()->Position();
    EXPECT_NEAR(p.x, 3.0f, 0.3f);  // about a second at 3 m/s
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    Frames(120);
    p = crate->transform()->Position();
    EXPECT_NEAR(p.x, 4.0f, 0.06f);  // against the fence's face at x = 4.5
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->Velocity().y, 0.0f, 0.1f);
    EXPECT_EQ(crate->Position(), p);
}

TEST_F(BodyTest, VerticalVelocityStaysTheBodysOwnOffAnEdge) {
    Ground(2);
    Rigidbody* crate = Crate(3.0f);

    Frames(120);
    Vector3 p = crate->transform()->Position();
    EXPECT_GT(p.x, 4.5f);
    EXPECT_LT(p.y, -2.0f);
    EXPECT_LT(crate->Velocity().y, -5.0f);
    EXPECT_NEAR(crate->Velocity().x, 3.0f, 1e-3f);
}

TEST_F(BodyTest, SleepingBodyWakesOnVelocityWritesAndContacts) {
    Ground(20);
    GameObject* go = Make("Crate", Vector3(0, 0.5f, 0));
    AddBox(go, Vector3(1.0f));
    Rigidbody* crate = AddBody(go, false, true);

    // At rest it falls asleep by itself within a few seconds.
    Frames(240);
    EXPECT_TRUE(crate->IsSleeping());
    crate->SetVelocity(Vector3(1, 0, 0));
    EXPECT_FALSE(crate->IsSleeping());
    Frames(10);
    EXPECT_GT(crate->transform()->Position().x, 0.1f);

    crate->Sleep();
    EXPECT_TRUE(crate->IsSleeping());
    const Vector3 resting = crate->transform()->Position();
    Frames(30);
    EXPECT_TRUE(crate->IsSleeping());
    EXPECT_EQ(crate->transform()->Position(), resting);

    // A mover that keeps writing the velocity the body already has leaves it asleep.
    crate->SetVelocity(crate->Velocity());
    crate->SetAngularVelocity(crate->AngularVelocity());
    Frames(5);
    EXPECT_TRUE(crate->IsSleeping());

    // Something dropped onto it wakes it.
    GameObject* weight = Make("Weight", resting + Vector3(0, 2, 0));
    AddBox(weight, Vector3(1.0f));
    AddBody(weight, false, true);
    Frames(60);
    EXPECT_FALSE(crate->IsSleeping());
}

TEST_F(BodyTest, ATriggerOnlyKinematicBodyFallsOnceMadeDynamic) {
    // With nothing solid a kinematic body is left out of the simulation; made dynamic, it must
    // come back into it.
    GameObject* go = Make("Pickup", Vector3(0, 5, 0));
    AddSphere(go, 0.3f, true);
    Rigidbody* body = AddBody(go, true, true);
    Frames(10);
    EXPECT_EQ(go->transform()->Position(), Vector3(0, 5, 0));
    body->SetIsKinematic(false);
    Frames(30);
    EXPECT_LT(go->transform()->Position().y, 4.0f);
}

TEST_F(BodyTest, ChildCollidersMoveWithTheirBody) {
    Ground(20);
    GameObject* cart = Make("Cart", Vector3(0, 3, 0));
    Rigidbody* rb = AddBody(cart, false, true);
    rb->SetFreezeRotation(true, true, true);
    GameObject* left = Make("Left", Vector3(-1, 3, 0));
    GameObject* right = Make("Right", Vector3(1, 3, 0));
    left->transform()->SetParent(cart->transform());
    right->transform()->SetParent(cart->transform());
    BoxCollider* leftBox = AddBox(left, Vector3(0.5f));
    AddBox(right, Vector3(0.5f));
    BoxCollider* ground =
        static_cast<BoxCollider*>(Physics::OverlapSphere(Vector3(0, -0.5f, 0), 0.1f).at(0));

    EXPECT_EQ(leftBox->AttachedRigidbody(), rb);
    EXPECT_EQ(ground->AttachedRigidbody(), nullptr);
    Frames(120);
    // Resting on both wheels; the centre of mass between them.
    EXPECT_NEAR(cart->transform()->Position().y, 0.25f, 0.05f);
    EXPECT_NEAR(left->transform()->Position().y, 0.25f, 0.05f);
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 0.0f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(-1, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, leftBox);
    EXPECT_EQ(hit.rigidbody(), rb);
}

}  // namespace
}  // namespace furrow
