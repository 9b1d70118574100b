// Harvests on a real farm, with the game's dropper installed, collected by the vehicle.
#include <gtest/gtest.h>

#include <memory>

#include "PickupKit.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "farming/FarmFixture.h"
#include "game/core/Pool.h"
#include "game/produce/FarmPickupDropper.h"
#include "game/splash/SplashHandler.h"

namespace furrow::testing {
namespace {

// Joins the farm fixture with the pickup kit, so cut plants go through the installed dropper, the
// splash handler and the vehicle's collector.
class HarvestTest : public FarmTest, public PickupKit {
public:
    void SetUp() override {
        FarmTest::SetUp();
        Pool::InitPool();
        physics = PhysicsSystem::Install(*engine);
        animations = std::make_unique<AnimationSystem>(*engine);
        // Made in the prototype scene, so it serves as a template and is not itself a live object
        // of the level.
        GameObject* splash3D = world().PrototypeScene().CreateObject("Splash3D");
        auto* handler = GameObject::Create("Splashes")->AddComponent<SplashHandler>();
        handler->splashObject3DPrefab = splash3D->AddComponent<SplashObject3D>();
        BuildKit(world());
        FarmPickupDropper::Install();
    }
    void TearDown() override {
        // Animations go before the farm's level is taken down and physics after it. Keep this
        // order.
        animations.reset();
        FarmTest::TearDown();
        physics.reset();
    }

    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<AnimationSystem> animations;
};

TEST_F(HarvestTest, CutPlantsDropPickupsThatTheVehicleCollectsUntilTheFarmRestsEmpty) {
    StartFarm({4});
    data->inventoryItem = &item;
    watered->cutThreshold = 1.0f;
    // Two drops of value 3 come out of the cut. The farm counts pickups, not their value, so it
    // shows 2 while the vehicle ends up with 6 wheat.
    watered->dropRequiredPlantCount = 2;
    watered->dropCount = 1;
    watered->dropValue = 3;
    resting->duration = 0.2f;
    MakeVehicle(0.3f, 2.0f);
    SeedAll();
    WaterAll();
    ASSERT_EQ(FarmStateNow(), S::watered);

    CutAll();
    EXPECT_EQ(farm->AllResourceOnFarmCount, 2);
    Pool* pool = Pool::GetPool(pickupTemplate);
    EXPECT_EQ(SplashHandler::Instance()->RunningSplashCount(),
              4u);  // two pops, each moving and turning
    Frames(60);
    EXPECT_EQ(FarmStateNow(), S::resting);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 2);  // lying, so the farm keeps resting

    int emptied = 0;
    farm->onResourcesPicked.Add(DelegateKey::Tagged(this, 1), [&] { ++emptied; });
    // A pop lands about 1 unit from where it starts, so parking on each plant with a reach of 2
    // brings its pickup into contact.
    for (Plant* plant : Plants()) {
        Drive(plant->transform()->Position());
        Frames(40);
    }
    EXPECT_EQ(Wheat(), 6);
    EXPECT_EQ(PlayerResourceCount::Value(), 6);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
    EXPECT_EQ(emptied, 1);
    // The collected instances are back in the pool for reuse, not destroyed.
    EXPECT_GE(pool->AvailableCount(), 2u);
    Frames(2);
    EXPECT_EQ(FarmStateNow(), S::empty);
}

}  // namespace
}  // namespace furrow::testing
