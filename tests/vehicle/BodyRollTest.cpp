/*
 * Checks that the springs of a body joint are scaled by the mover's base speed. A speed change is
 * announced through SpeedChanged, and the roll manager answers by writing both joint drives, each
 * as speed times its per-unit factors. The force limit of each drive is left as it was set, and
 * the subscription ends with the manager.
 */
#include "engine/physics/ConfigurableJoint.h"
#include "game/vehicle/BodyRollManager.h"
#include "vehicle/VehicleFixture.h"

namespace furrow {
namespace {

class BodyRollTest : public testing::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        GameObject* chassis = BodyObject("Chassis", Vector3(0.0f, 1.0f, 0.0f), false);
        mover = chassis->AddComponent<Movement_Directional>();
        mover->linearSpeed = 3.0f;
        GameObject* bodyObject = GameObject::Create("Body");
        bodyObject->transform()->SetParent(chassis->transform(), false);
        bodyObject->AddComponent<Rigidbody>()->SetUseGravity(false);
        joint = bodyObject->AddComponent<ConfigurableJoint>();
        joint->SetAngularXDrive({1.0f, 1.0f, 500.0f});
        joint->SetAngularYZDrive({1.0f, 1.0f, 700.0f});
        roll = chassis->AddComponent<BodyRollManager>();
        roll->movement = mover;
        roll->joint = joint;
        roll->xDrivePerUnitSpeed = {10.0f, 2.0f};
        roll->yzDrivePerUnitSpeed = {20.0f, 4.0f};
        // Activation comes after the manager has its mover, joint and factors, so that it starts
        // with everything in place.
        chassis->SetActive(true);
        joint->SetConnectedBody(mover->MyRigidbody());
    }
    // At speed 3 the X drive must be 30 and 6, with its limit still 500.
    void ExpectDrives(float speed) {
        EXPECT_EQ(joint->AngularXDrive(), (JointDrive{10.0f * speed, 2.0f * speed, 500.0f}));
        EXPECT_EQ(joint->AngularYZDrive(), (JointDrive{20.0f * speed, 4.0f * speed, 700.0f}));
    }

    Movement_Directional* mover = nullptr;
    ConfigurableJoint* joint = nullptr;
    BodyRollManager* roll = nullptr;
};

TEST_F(BodyRollTest, BothDrivesFollowEveryChangeOfTheBaseSpeedAndKeepTheirForceLimit) {
    Frames(1);
    ExpectDrives(3.0f);
    for (float speed : {3.5f, 4.25f, 5.0f, 0.0f}) {  // the steps of a speed tween, then standing
        SCOPED_TRACE(speed);
        mover->SetLinearSpeed(speed);
        // No frame runs between the change and this check, so the drives must follow within the
        // call itself.
        ExpectDrives(speed);
    }
    Destroy(roll);
    Frames(1);
    EXPECT_EQ(mover->SpeedChanged.Count(), 0u);  // unsubscribed when destroyed
}

}  // namespace
}  // namespace furrow
