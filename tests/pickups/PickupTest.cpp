/*
 * Follows single pickups from the drop to their end: popped out, lying, flying to the collector,
 * then counted, consumed or vanished. Drops go through the farm and the dropper, and time moves on
 * only in Steps, at 0.1 s each, so the expected states follow from step counts. The tests
 * cross-check four tallies: wheat in the inventory, the stored carried count, the pickups on the
 * farm and the events raised. However a pickup ends, it must leave the farm's count and raise its
 * event exactly once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PickupFixture.h"
#include "game/core/Pool.h"

namespace furrow::testing {
namespace {

float Horizontal(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}
// Tells only that the pickup has been put away. One consumed by a full vehicle passes too, so the
// tests also look at Wheat().
bool Collected(Pickup* p) {
    return !p->gameObject()->ActiveSelf();
}

TEST_F(PickupTest, HarvestDropPopsPooledPickupThatLandsCollectableAtItsRadius) {
    Pickup* p = DropOne(2);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, pickupTemplate);
    EXPECT_EQ(Pool::GetPool(pickupTemplate)->prefab.Get(), pickupTemplate);
    // One pickup of value 2 counts as 1 on the farm.
    EXPECT_EQ(farm->AllResourceOnFarmCount, 1);
    ASSERT_NE(p->CurrentSplashObject(), nullptr);
    // During the pop the pickup rides as a child of the splash object, which does the moving. On
    // landing it is let go, and its parent is null again.
    EXPECT_EQ(p->transform()->Parent(), p->CurrentSplashObject()->transform());
    EXPECT_FALSE(p->triggerCollider->Enabled());

    // Below the threshold it cannot be collected; from it on, it can while still flying.
    Steps(2);
    // 0.2 s of a 0.5 s pop is 0.4, below the threshold of 0.5. Two steps later it is 0.8, so the
    // trigger is open although the pickup is still in the air.
    EXPECT_FALSE(p->triggerCollider->Enabled());
    Steps(2);
    EXPECT_TRUE(p->triggerCollider->Enabled());
    EXPECT_NE(p->CurrentSplashObject(), nullptr);

    Steps(5);
    EXPECT_EQ(p->CurrentSplashObject(), nullptr);
    EXPECT_EQ(p->transform()->Parent(), nullptr);
    EXPECT_TRUE(p->triggerCollider->Enabled());
    EXPECT_NEAR(Horizontal(p->transform()->Position()), 1.0f, 1e-3f);
    EXPECT_NEAR(Horizontal(p->SplashPos()), 1.0f, 1e-3f);
    EXPECT_EQ(handler->RunningSplashCount(), 0u);
    EXPECT_TRUE(events.empty());
}

TEST_F(PickupTest, CollectorPullsPickupsInAndCountsEachExactlyOnce) {
    for (int i = 0; i < 3; ++i) DropOne(2);
    Steps(10);
    MakeVehicle(0.3f, 3.0f);
    // Records the farm's count at the moment wheat is added. It reads 3, 2, 1 and not 2, 1, 0
    // because the inventory is credited before the pickup leaves the farm's count.
    std::vector<int> farmCountAtAdd;
    inventory->ItemValueChangedEvent.Add(
        DelegateKey::Tagged(this, 9),
        [this, &farmCountAtAdd](const std::string&, int, int, Transform*) {
            farmCountAtAdd.push_back(farm->AllResourceOnFarmCount);
        });
    Drive(Vector3(0.0f));
    Steps(1);
    EXPECT_EQ(collector->AbsorbingPickups().size(), 3u);
    for (Pickup* p : dropped) {
        EXPECT_TRUE(p->IsBeingAbsorbed());
        // The trigger closes when the flight starts, so the same pickup makes no further contacts.
        // Its wheat is added on arrival, not here.
        EXPECT_FALSE(p->triggerCollider->Enabled());
    }
    EXPECT_EQ(Wheat(), 0);

    Steps(10);
    EXPECT_EQ(Wheat(), 6);
    EXPECT_EQ(PlayerResourceCount::Value(), 6);
    EXPECT_EQ(farmCountAtAdd, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
    EXPECT_EQ(farmEmptied, 1);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(collector->AbsorbingPickups().empty());
    for (Pickup* p : dropped) {
        EXPECT_TRUE(Collected(p));
        // A pickup that was put away may have another parent or none, but must not still hang
        // under a splash object.
        EXPECT_EQ(
            p->transform()->Parent() == nullptr ||
                p->transform()->Parent()->gameObject()->GetComponent<SplashObject3D>() == nullptr,
            true);
    }

    // The pool hands the instances out again for the next harvest, popping like new ones.
    Pickup* again = DropOne(1);
    // DropOne has just appended this pickup to the list, so the last entry is left out of the
    // search. Otherwise it would always find itself.
    EXPECT_NE(std::find(dropped.begin(), dropped.end() - 1, again), dropped.end() - 1);
    Drive(Vector3(50, 0, 50));
    Steps(10);
    EXPECT_FALSE(Collected(again));
    EXPECT_TRUE(again->triggerCollider->Enabled());
    // The flight into the vehicle runs scale data, so a reused instance must be back at full size.
    EXPECT_NEAR(again->transform()->LocalScale().x, 1.0f, 1e-5f);
}

// Threshold and flight time, with what must hold one frame after the drop.
struct ReachCase {
    float threshold;
    float absorbDuration;
    bool collectedAfterOneFrame;
    bool flyingAfterOneFrame;
};

class PickupReachTest : public PickupTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PickupReachTest, ThresholdAndAbsorbDurationDecideWhenItIsTaken) {
    const ReachCase c = GetParam();
    // Set on the template before the first drop, so that the instance made from it has the value.
    pickupTemplate->absorbableThreshold = c.threshold;
    MakeVehicle(c.absorbDuration);
    Drive(Vector3(0.0f));
    Pickup* p = DropOne();
    Steps(1);
    EXPECT_EQ(Collected(p), c.collectedAfterOneFrame);
    EXPECT_EQ(p->IsBeingAbsorbed(), c.flyingAfterOneFrame);
    if (c.flyingAfterOneFrame) {
        // A second contact during the flight starts nothing.
        collector->AbsorbPickup(p);
        EXPECT_EQ(collector->AbsorbingPickups().size(), 1u);
    }
    Steps(12);
    EXPECT_TRUE(Collected(p));
    EXPECT_EQ(Wheat(), 1);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
}

// With threshold 0 the pickup is touched in the first frame: a flight of 0 s ends there and then,
// one of 0.3 s is still under way. With threshold 1 it must finish its 0.5 s pop first, then fly
// for 0.3 s, which fits in the 13 steps.
INSTANTIATE_TEST_SUITE_P(Cases, PickupReachTest,
                         ::testing::Values(ReachCase{0.0f, 0.0f, true, false},
                                           ReachCase{0.0f, 0.3f, false, true},
                                           ReachCase{1.0f, 0.3f, false, false}));

TEST_F(PickupTest, FullCargoStopsCollectionAndConsumesWhatIsAlreadyFlying) {
    PlayerMaxCapacity::SetValue(2);
    PlayerResourceCount::SetValue(2);
    Pickup* lying = DropOne();
    Steps(10);
    MakeVehicle(0.5f);
    Drive(lying->transform()->Position());
    Steps(5);
    EXPECT_FALSE(Collected(lying));
    EXPECT_TRUE(collector->AbsorbingPickups().empty());
    EXPECT_EQ(Wheat(), 0);

    // Room for one: both start flying, the second arrives at a full vehicle.
    PlayerResourceCount::SetValue(1);
    Pickup* second = DropOne();
    Steps(10);
    Drive(Vector3(0.0f));
    // Called directly so that both flights start in the same frame. The carried count stays at 1
    // until the first arrives, so there is still room when the second is accepted.
    collector->AbsorbPickup(lying);
    collector->AbsorbPickup(second);
    ASSERT_EQ(collector->AbsorbingPickups().size(), 2u);
    Steps(10);
    EXPECT_TRUE(Collected(lying));
    EXPECT_TRUE(Collected(second));
    // The first arrival fills the vehicle, 1 + 1 = 2. The second is put away, raises its event and
    // leaves the farm's count, but adds no wheat.
    EXPECT_EQ(Wheat(), 1);
    EXPECT_EQ(PlayerResourceCount::Value(), 2);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
}

TEST_F(PickupTest, VanishingPickupRaisesItsEventOnceAndIsNeverCollected) {
    pickupTemplate->timeout = 1.0f;
    Pickup* p = DropOne();
    // 1.2 s is past the 1 s timeout and still within the 1 s clip. The event and the farm's count
    // change when vanishing begins, not when it ends.
    Steps(12);
    ASSERT_TRUE(p->IsDeactivating());
    EXPECT_TRUE(p->myAnimation->IsPlaying("Pickup_Deactivate"));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
    EXPECT_EQ(farmEmptied, 1);

    MakeVehicle(0.0f, 3.0f);
    Drive(Vector3(0.0f));
    Steps(3);
    // Tries both ways in, through the collector and straight at the pickup. If either took effect,
    // the farm's count would fall below 0.
    collector->AbsorbPickup(p);
    p->OnPickedUp(inventory, collector->transform(), true);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Wheat(), 0);
    EXPECT_EQ(PlayerResourceCount::Value(), 0);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
    EXPECT_EQ(farmEmptied, 1);
}

TEST_F(PickupTest, TimeoutDuringTheFlightDoesNotVanishIt) {
    // The flight begins within 0.4 s and lasts 2 s, so the timeout at 0.8 s falls in the middle of
    // it.
    pickupTemplate->timeout = 0.8f;
    MakeVehicle(2.0f);
    Drive(Vector3(0.0f));
    Pickup* p = DropOne();
    Steps(4);
    ASSERT_TRUE(p->IsBeingAbsorbed());
    Steps(25);
    EXPECT_FALSE(p->IsDeactivating());
    EXPECT_TRUE(Collected(p));
    EXPECT_EQ(Wheat(), 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PickupTest, DisabledCollectorTakesFlyingPickupsAtOnceAndOnlyOnce) {
    MakeVehicle(1.0f, 3.0f);
    Drive(Vector3(0.0f));
    DropOne();
    DropOne();
    Steps(5);
    ASSERT_EQ(collector->AbsorbingPickups().size(), 2u);

    // Switching the collector off settles the 1 s flights at once, inside this call and without a
    // frame passing.
    collector->SetEnabled(false);
    EXPECT_EQ(Wheat(), 2);
    EXPECT_EQ(PlayerResourceCount::Value(), 2);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
    EXPECT_TRUE(collector->AbsorbingPickups().empty());

    // The cut flights never arrive, not even at an instance the pool has handed out again.
    Pickup* again = DropOne();
    // Two seconds, longer than the cut flights would have needed, so a late arrival would show in
    // the counts.
    Steps(20);
    EXPECT_EQ(Wheat(), 2);
    EXPECT_EQ(PlayerResourceCount::Value(), 2);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(Collected(again));
    EXPECT_TRUE(again->triggerCollider->Enabled());
    EXPECT_EQ(again->transform()->Parent(), nullptr);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 1);
}

}  // namespace
}  // namespace furrow::testing
