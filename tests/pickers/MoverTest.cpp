// The mover's steps: reach tests, capped moves toward a point, and the slope step that keeps a
// rigid body's velocity along the ground.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"
#include "game/vehicle/Mover.h"

namespace furrow::testing {
namespace {

using Tamarind::Movement::Mover;

class MoverTest : public EngineTest {
public:
    static constexpr int kGround = 6;

    void SetUp() override {
        EngineTest::SetUp();
        physics = PhysicsSystem::Install(*engine);
        GameObject* go = GameObject::Create("Character");
        go->transform()->SetPosition(Vector3(0.0f, 0.05f, 0.0f));
        body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        mover = go->AddComponent<Mover>();
        feet = GameObject::Create("Feet")->transform();
        feet->SetParent(go->transform(), false);
        mover->groundReferencePoint = feet;
        mover->groundLayer = LayerMask{1u << kGround};
    }
    void TearDown() override {
        EngineTest::TearDown();
        physics.reset();
    }
    // A wide slab under the character, its top through the origin, tilted about z.
    void Ground(float tiltDegrees) {
        NoGround();
        GameObject* g = slab = GameObject::Create("Ground");
        g->SetLayer(kGround);
        g->transform()->SetRotation(AngleAxis(tiltDegrees, Vector3(0.0f, 0.0f, 1.0f)));
        auto* box = g->AddComponent<BoxCollider>();
        box->SetSize(Vector3(40.0f, 1.0f, 40.0f));
        box->SetCenter(Vector3(0.0f, -0.5f, 0.0f));
        Frames(1);
    }
    void NoGround() {
        if (slab) Destroy(slab);
        slab = nullptr;
        Frames(1);
    }
    // The velocity the slope step makes of `velocity` for a body already falling at `falling`.
    Vector3 Stepped(const Vector3& velocity, float falling) {
        body->SetIsKinematic(false);
        body->SetVelocity(Vector3(0.0f, falling, 0.0f));
        mover->Move(body, velocity);
        return body->Velocity();
    }

    std::unique_ptr<PhysicsSystem> physics;
    Rigidbody* body = nullptr;
    Mover* mover = nullptr;
    Transform* feet = nullptr;
    GameObject* slab = nullptr;
};

TEST_F(MoverTest, ReachesAndMovesTowardAPointByAtMostTheGivenDistance) {
    EXPECT_TRUE(mover->HasRaeched(Vector3(0.0f), Vector3(3.0f, 0.0f, 4.0f), 5.0f));
    EXPECT_FALSE(mover->HasRaeched(Vector3(0.0f), Vector3(3.0f, 0.0f, 4.0f), 4.99f));
    struct Case {
        float away, maxDelta, expected;
    };
    for (const Case c : {Case{0.5f, 1.0f, 0.5f}, Case{3.0f, 1.0f, 1.0f}, Case{3.0f, -1.0f, -1.0f}}) {
        Transform* t = GameObject::Create("Moved")->transform();
        mover->Move(t, Vector3(c.away, 0.0f, 0.0f), c.maxDelta);
        EXPECT_NEAR(t->Position().x, c.expected, 1e-5f) << c.away << " away, at most " << c.maxDelta;
    }
}

TEST_F(MoverTest, OnTheGroundTheVelocityFollowsItsTiltAndKeepsItsSpeed) {
    Ground(0.0f);
    // Falling at 3 while asked for 4 sideways: the fall is part of the length, not the direction.
    const Vector3 flat = Stepped(Vector3(4.0f, 0.0f, 0.0f), -3.0f);
    EXPECT_NEAR(flat.x, 5.0f, 1e-3f);
    EXPECT_NEAR(flat.y, 0.0f, 1e-3f);
    EXPECT_FALSE(mover->IsOnSlope);
}

TEST_F(MoverTest, ASlopeCountsFromThreeDegreesAndOffTheGroundNothingChanges) {
    struct Case {
        float tilt;
        bool slope;
    };
    for (const Case c : {Case{2.0f, false}, Case{4.0f, true}}) {
        Ground(c.tilt);
        const Vector3 v = Stepped(Vector3(0.0f, 0.0f, 4.0f), 0.0f);
        EXPECT_EQ(mover->IsOnSlope, c.slope) << c.tilt << " degrees";
        EXPECT_NEAR(Magnitude(v), 4.0f, 1e-3f);
    }
    NoGround();
    const Vector3 air = Stepped(Vector3(4.0f, 0.0f, 0.0f), -3.0f);  // no ground at all
    EXPECT_NEAR(air.x, 4.0f, 1e-3f);
    EXPECT_NEAR(air.y, -3.0f, 1e-3f);
    EXPECT_FALSE(mover->IsOnSlope);
}

}  // namespace
}  // namespace furrow::testing
