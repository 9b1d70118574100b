/*
 * Checks a vehicle mover that drives a navigation agent through a real nav mesh. The fixture
 * builds a level holding an agent, the mover on the same object and one wheel below it, then runs
 * a frame before each test. The tests set speeds and destinations on the mover and read the
 * outcome from the agent, the body's position and the wheel's spinner.
 */
#include "game/vehicle/Movement_NavMesh.h"
#include "game/vehicle/ObjectSpinner.h"
#include "game/vehicle/TireManager.h"
#include "navigation/NavTestFixture.h"

namespace furrow {
namespace {

class NavMeshMovementTest : public testing::NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        LoadScenes({{"level", [&](Scene& s) {
                         Ground(s, 30.0f, 30.0f);
                         agent = Agent(s, Vector3(0.0f, 0.0f, -5.0f), "Worker");
                         mover = agent->gameObject()->AddComponent<Movement_NavMesh>();
                         // Set as plain fields while the scene is being built, so the mover has
                         // them before its first frame.
                         mover->linearSpeed = 3.0f;
                         mover->angularSpeed = 200.0f;
                         mover->avoidancePriorityRange = {10, 20};
                         GameObject* wheel = s.CreateObject("Wheel");
                         wheel->transform()->SetParent(agent->transform(), false);
                         tire = wheel->AddComponent<TireManager>();
                         tire->rotationPerUnitSpeed = Vector3(100.0f, 0.0f, 0.0f);
                         tire->maxSteeringAngle = 30.0f;
                         wheel->AddComponent<ObjectSpinner>();
                     }}});
        // LoadScenes must come first, because its callback is what fills in mover. The later count
        // of exactly 1 also shows that neither start-up nor the first frame raises the event.
        mover->SpeedChanged.Add(DelegateKey::Tagged(this, 1), [this] { ++speedChanges; });
        Frames(1);
    }
    Vector3 Spin() const { return tire->Spinner()->Rotation(); }

    NavMeshAgent* agent = nullptr;
    Movement_NavMesh* mover = nullptr;
    TireManager* tire = nullptr;
    int speedChanges = 0;
};

TEST_F(NavMeshMovementTest, TheAgentTakesTheMoversSpeedTurnRateAndAPriorityInItsRange) {
    EXPECT_EQ(mover->GetNavMeshAgent(), agent);
    EXPECT_EQ(mover->TireManagers().size(), 1u);
    EXPECT_FLOAT_EQ(agent->speed, 3.0f);
    // The acceleration follows the square of the speed: 3 × 3 = 9 here, and 2 × 2 = 4 after the
    // change below.
    EXPECT_FLOAT_EQ(agent->acceleration, 9.0f);
    EXPECT_FLOAT_EQ(agent->angularSpeed, 200.0f);
    EXPECT_GE(agent->avoidancePriority, 10);
    EXPECT_LE(agent->avoidancePriority, 20);
    mover->SetLinearSpeed(2.0f);
    EXPECT_EQ(speedChanges, 1);
    EXPECT_FLOAT_EQ(agent->speed, 2.0f);
    EXPECT_FLOAT_EQ(agent->acceleration, 4.0f);
}

TEST_F(NavMeshMovementTest, ANearbyDestinationStopsTheMoverAndAFartherOneStartsIt) {
    mover->SetDestination(Vector3(0.0f, 0.0f, 5.0f));
    Frames(30);
    EXPECT_TRUE(mover->IsMoving());
    // 100° per unit of speed × 3 units/s.
    EXPECT_EQ(Spin(), Vector3(300.0f, 0.0f, 0.0f));
    EXPECT_TRUE(VecEquals(mover->Direction(),
                          Normalized(agent->Destination() - mover->transform()->Position())));
    // Read back from the agent, so the offsets below are measured from the point it really holds.
    const Vector3 d0 = agent->Destination();

    // 0.4 from the current destination is too near to count as a new trip, so the mover halts and
    // its agent is disabled.
    mover->SetDestination(d0 + Vector3(0.4f, 0.0f, 0.0f));
    EXPECT_FALSE(mover->CanMove());
    EXPECT_FALSE(agent->Enabled());
    EXPECT_FALSE(mover->IsMoving());
    Frames(1);
    EXPECT_EQ(Spin(), Vector3(0.0f));  // the wheels stop at once
    const Vector3 stoppedAt = mover->transform()->Position();
    Frames(10);
    EXPECT_EQ(mover->transform()->Position(), stoppedAt);

    // 0.6 from d0 is far enough. It is only 0.2 from the point just refused, so that point cannot
    // have replaced d0 as the one compared against.
    mover->SetDestination(d0 + Vector3(0.6f, 0.0f, 0.0f));
    EXPECT_TRUE(mover->CanMove());
    EXPECT_TRUE(agent->Enabled());
    Frames(30);
    EXPECT_GT(Distance(mover->transform()->Position(), stoppedAt), 0.5f);

    mover->SetDestination(agent->Destination());  // the one it already has
    EXPECT_FALSE(mover->CanMove());
}

}  // namespace
}  // namespace furrow
