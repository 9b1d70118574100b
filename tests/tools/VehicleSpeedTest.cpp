// The vehicle's base speed follows the saved player speed, halved while it works a farm.
#include "engine/math/Curve.h"
#include "game/farming/FarmState_Resting.h"
#include "game/splash/Tweener_Float.h"
#include "game/vehicle/VehicleMovement.h"
#include "game/vehicle/VehicleSpeedManager.h"
#include "tools/ToolFixture.h"

namespace furrow {
namespace {

class VehicleSpeedTest : public testing::ToolTest {
public:
    // The fixture's vehicle with a mover and a speed manager, carrying 0 of 20 at a saved
    // speed of 10; no tweener means every change lands at once.
    void BuildSpeedVehicle(Tweener_Float* tweener = nullptr) {
        PlayerSpeed::SetValue(10.0f);
        PlayerMaxCapacity::SetValue(20);
        BuildVehicle(1);  // one plant a tick: the farm stays at its seeding for a while
        vehicle->SetActive(false);
        movement = vehicle->AddComponent<VehicleMovement>();
        speedManager = vehicle->AddComponent<VehicleSpeedManager>();
        speedManager->onTriggerEnterListener = enter;
        speedManager->onTriggerStayListener = stay;
        speedManager->onTriggerExitListener = exit;
        speedManager->tweener_FloatPrefab = tweener;
        speedManager->speedChangeTime = 0.5f;
        vehicle->SetActive(true);
        Frames(1);
    }
    float Speed() const { return movement->LinearSpeed(); }

    VehicleMovement* movement = nullptr;
    VehicleSpeedManager* speedManager = nullptr;
};

TEST_F(VehicleSpeedTest, WorkingAFarmHalvesTheSpeedUnlessTheCargoIsNearlyFull) {
    struct Case {
        const char* name;
        int carried;  // of 20
        float expected;
    };
    for (const Case& c :
         {Case{"half full", 10, 5.0f}, Case{"exactly 85 %", 17, 5.0f}, Case{"90 %", 18, 10.0f}}) {
        SCOPED_TRACE(c.name);
        StartToolFarm({12});
        BuildSpeedVehicle();
        EXPECT_FLOAT_EQ(Speed(), 10.0f);  // the saved speed from the start
        PlayerResourceCount::SetValue(c.carried);
        Enter();
        ASSERT_EQ(Equipped(), seeder);
        EXPECT_TRUE(speedManager->IsInFarm());
        EXPECT_FLOAT_EQ(Speed(), c.expected);
        Leave();
        EXPECT_FLOAT_EQ(Speed(), 10.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(VehicleSpeedTest, ARestingFarmSlowsOnlyOnceItsProduceIsPickedUp) {
    StartToolFarm({12});
    BuildSpeedVehicle();
    Enter();
    farm->ChangeState(farm->farmState_Resting.Get());
    farm->AllResourceOnFarmCount = 2;
    speedManager->UpdateSpeed(PlayerSpeed::Value());
    // The tool a resting farm does not name stays equipped.
    ASSERT_TRUE(manager->IsToolEquipped());
    EXPECT_FLOAT_EQ(Speed(), 10.0f);
    farm->AllResourceOnFarmCount = 0;
    speedManager->UpdateSpeed(PlayerSpeed::Value());
    EXPECT_FLOAT_EQ(Speed(), 5.0f);
}

TEST_F(VehicleSpeedTest, NoToolNoLockedFarmAndNoCapacityMeanFullSpeed) {
    StartToolFarm({12}, /*locked=*/true);
    BuildSpeedVehicle();
    Enter();
    EXPECT_FALSE(speedManager->IsInFarm());  // a locked farm's volume is not a farm yet
    EXPECT_FLOAT_EQ(Speed(), 10.0f);

    speedManager->SetIsInFarm(true);  // in a farm, but with no tool
    EXPECT_FALSE(manager->IsToolEquipped());
    EXPECT_FLOAT_EQ(Speed(), 10.0f);

    TearDown();
    SetUp();
    StartToolFarm({12});
    BuildSpeedVehicle();
    PlayerMaxCapacity::SetValue(0);  // nothing to compare the load with
    Enter();
    ASSERT_TRUE(manager->IsToolEquipped());
    EXPECT_FLOAT_EQ(Speed(), 10.0f);
}

TEST_F(VehicleSpeedTest, ChangesTweenFromWhereTheSpeedIsAndUpgradesArriveWhileFarming) {
    GameObject* prefabObject = world().PrototypeScene().CreateObject("Tweener_Float");
    auto* prefab = prefabObject->AddComponent<Tweener_Float>();
    StartToolFarm({12});
    BuildSpeedVehicle(prefab);
    Frames(40);  // the start tween from the editor speed (0 here) to the saved 10
    EXPECT_FLOAT_EQ(Speed(), 10.0f);

    Enter();
    EXPECT_FLOAT_EQ(Speed(), 10.0f);  // a tween, not a jump
    Frames(15);                       // half way down
    const float midway = Speed();
    EXPECT_GT(midway, 5.0f);
    EXPECT_LT(midway, 10.0f);
    Leave();  // cancels it and heads back up from where it got to
    Frames(1);
    EXPECT_GE(Speed(), midway);
    Enter();
    Frames(40);
    EXPECT_FLOAT_EQ(Speed(), 5.0f);

    PlayerSpeed::SetValue(14.0f);  // an upgrade while farming
    Frames(40);
    EXPECT_FLOAT_EQ(Speed(), 7.0f);
}

TEST_F(VehicleSpeedTest, UpgradesWhileDrivingTweenFromTheSpeedReachedWithOneTweenAtATime) {
    GameObject* prefabObject = world().PrototypeScene().CreateObject("Tweener_Float");
    auto* prefab = prefabObject->AddComponent<Tweener_Float>();
    BuildSpeedVehicle(prefab);
    Frames(40);
    ASSERT_FLOAT_EQ(Speed(), 10.0f);  // the saved speed is the base

    PlayerSpeed::SetValue(14.0f);  // out of any farm: the whole new speed
    EXPECT_FLOAT_EQ(Speed(), 10.0f);
    Frames(15);
    const float midway = Speed();
    EXPECT_GT(midway, 10.0f);
    EXPECT_LT(midway, 14.0f);
    PlayerSpeed::SetValue(12.0f);  // a second change mid-tween starts from where it got to
    Frames(1);
    EXPECT_NEAR(Speed(), midway, 0.5f);
    int running = 0;
    world().ForEachLoadedObject(true, [&](GameObject* go) {
        if (go->GetComponent<Tweener_Float>() && go->ActiveSelf()) ++running;
        return true;
    });
    EXPECT_EQ(running, 1);
    Frames(40);
    EXPECT_FLOAT_EQ(Speed(), 12.0f);
}

}  // namespace
}  // namespace furrow
