#include <initializer_list>

#include "tools/ToolFixture.h"

namespace furrow {
namespace {

using S = FarmState::StateEnum;

class ToolSelectorTest : public testing::ToolTest {};

TEST_F(ToolSelectorTest, ToolsStartPutAwayAndAnEmptyFarmGetsTheSeeder) {
    StartToolFarm({12});
    BuildVehicle(8);
    for (Tool* t :
         {static_cast<Tool*>(seeder), static_cast<Tool*>(waterer), static_cast<Tool*>(harvester)})
        EXPECT_FALSE(t->gameObject()->ActiveSelf());
    EXPECT_FALSE(manager->IsToolEquipped());

    int changes = 0;
    manager->ToolChanged.Add(DelegateKey::Tagged(this, 1), [&] { ++changes; });
    Enter();
    EXPECT_EQ(Equipped(), seeder);
    EXPECT_TRUE(manager->IsToolEquipped());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(seeder->gameObject()->ActiveSelf());
    EXPECT_TRUE(farm->DoesHavePicker);
    EXPECT_EQ(seeder->Owner(), manager);
    // The first tick runs inside the equip; one tick works at most the buffer's length.
    EXPECT_EQ(Count(&Plant::IsSeeded), 8);
    Stay();  // already working this farm: nothing changes
    EXPECT_EQ(changes, 1);
    Frames(kIntervalFrames - 5);
    EXPECT_EQ(Count(&Plant::IsSeeded), 8);
}

TEST_F(ToolSelectorTest, FarmStateChangesSwapTheToolAtOnce) {
    StartToolFarm({10});
    BuildVehicle();
    std::vector<Tool*> equipped;
    for (Tool* t : std::initializer_list<Tool*>{seeder, waterer, harvester})
        t->Equipped.Add(DelegateKey::Tagged(t, 1), [&equipped, t] { equipped.push_back(t); });
    Enter();
    // Seeding the last plant moves the farm on inside the seeder's tick; the waterer's own
    // first tick then waters everything, and the harvester takes over.
    EXPECT_EQ(FarmStateNow(), S::watered);
    EXPECT_EQ(equipped, (std::vector<Tool*>{seeder, waterer, harvester}));
    EXPECT_EQ(Equipped(), harvester);
    for (Tool* t : std::initializer_list<Tool*>{seeder, waterer}) {
        EXPECT_FALSE(t->gameObject()->ActiveSelf());
        EXPECT_FALSE(t->IsWorking());
    }
    EXPECT_TRUE(harvester->IsWorking());
    EXPECT_EQ(Count(&Plant::IsSeeded), 10);

    Frames(3 * kIntervalFrames);  // the waterer's auto-watering has run out
    const int before = Plants()[0]->Health();
    Frames(kIntervalFrames);
    EXPECT_LT(Plants()[0]->Health(), before);  // the harvester damages every interval
}

TEST_F(ToolSelectorTest, LeavingPutsTheToolAwayAndReleasesTheFarm) {
    StartToolFarm({12});
    BuildVehicle(4);
    Enter();
    ASSERT_EQ(Equipped(), seeder);
    Leave();
    EXPECT_EQ(Equipped(), nullptr);
    EXPECT_FALSE(manager->IsToolEquipped());
    EXPECT_FALSE(seeder->gameObject()->ActiveSelf());
    EXPECT_FALSE(farm->DoesHavePicker);
    EXPECT_EQ(selector->CurrentFarm(), nullptr);
    const int seeded = Count(&Plant::IsSeeded);
    Frames(3 * kIntervalFrames);
    EXPECT_EQ(Count(&Plant::IsSeeded), seeded);
}

TEST_F(ToolSelectorTest, ALockedFarmEquipsNothingUntilItIsUnlocked) {
    StartToolFarm({6}, /*locked=*/true);
    BuildVehicle();
    Enter();
    Stay();
    EXPECT_EQ(Equipped(), nullptr);
    EXPECT_FALSE(farm->DoesHavePicker);
    reporter->data.SetPaidPrice(5);
    Stay();  // no need to leave and come back
    EXPECT_EQ(Equipped(), seeder);
}

TEST_F(ToolSelectorTest, FullCargoPutsTheHarvesterAwayAndAWateredFarmThenEquipsNothing) {
    StartToolFarm({10}, false, 1000);  // slow to harvest
    BuildVehicle();
    Enter();
    ASSERT_EQ(FarmStateNow(), S::watered);
    ASSERT_EQ(Equipped(), harvester);

    FillCargo();
    EXPECT_EQ(Equipped(), nullptr);
    EXPECT_FALSE(harvester->gameObject()->ActiveSelf());
    Stay();  // picks the farm again, and puts the harvester away at once
    EXPECT_EQ(Equipped(), nullptr);
    Frames(kIntervalFrames);
    Enter();
    EXPECT_EQ(Equipped(), nullptr);

    // Leaving after the full signal still drops the farm's picker claim.
    FillCargo();
    EXPECT_TRUE(farm->DoesHavePicker);
    Leave();
    EXPECT_FALSE(farm->DoesHavePicker);
}

TEST_F(ToolSelectorTest, FullCargoStillSeedsAndTheSignalPutsAwayAnyTool) {
    StartToolFarm({12});
    BuildVehicle(4);
    FillCargo();
    Enter();
    EXPECT_EQ(Equipped(), seeder);
    FillCargo();  // the signal comes again on every write while full
    EXPECT_EQ(Equipped(), nullptr);
    Stay();
    EXPECT_EQ(Equipped(), seeder);
}

TEST_F(ToolSelectorTest, DrivingInAndOutThroughPhysicsEquipsAndPutsAway) {
    StartToolFarm({12});
    BuildVehicle(4);
    vehicle->transform()->SetPosition(Vector3(500.0f, 0.0f, 0.0f));
    auto* body = vehicle->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* volume = vehicle->AddComponent<SphereCollider>();
    volume->SetRadius(1.0f);
    volume->SetIsTrigger(true);
    Frames(3);
    EXPECT_EQ(Equipped(), nullptr);
    vehicle->transform()->SetPosition(Vector3(0.0f));
    Frames(3);
    EXPECT_EQ(Equipped(), seeder);
    vehicle->transform()->SetPosition(Vector3(500.0f, 0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(Equipped(), nullptr);
    EXPECT_FALSE(farm->DoesHavePicker);
}

TEST_F(ToolSelectorTest, ExitsFromOtherVolumesAndNonFarmsAreIgnored) {
    StartToolFarm({12});
    BuildVehicle(4);
    GameObject* other = GameObject::Create("Fence");
    auto* fence = other->AddComponent<BoxCollider>();
    enter->OnTriggerEnter(fence);
    EXPECT_EQ(Equipped(), nullptr);
    Enter();
    exit->OnTriggerExit(fence);
    EXPECT_EQ(Equipped(), seeder);
    EXPECT_TRUE(farm->DoesHavePicker);
}

// The farm's states are the one source of the tool to equip: the selector keeps no table.
TEST_F(ToolSelectorTest, TheToolIsTheOneTheFarmsCurrentStateNames) {
    StartToolFarm({12});
    empty->toolType = &watererKind;  // a farm that wants its empty field watered
    BuildVehicle(1);
    Enter();
    EXPECT_EQ(Equipped(), waterer);

    Leave();
    empty->toolType = nullptr;  // a state that names no tool equips nothing
    Enter();
    EXPECT_EQ(Equipped(), nullptr);
    EXPECT_EQ(selector->CurrentFarm(), farm);
}

}  // namespace
}  // namespace furrow
