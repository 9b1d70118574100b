// The paying spot driven through physics: a vehicle parks on the pad, drives across it, leaves
// and comes back, and the paid amount in the store follows coin by coin.
#include <vector>

#include "unlocking/UnlockFixture.h"

namespace furrow::testing {
namespace {

TEST_F(UnlockTest, ParkedOnThePadCoinsAreSavedOneByOneAndTheLevelRisesOnce) {
    Start({Spot(30)});
    wallet->Add("cash", 100);
    std::vector<int> levels;
    LevelNumber::Register(DelegateKey::Tagged(this, 1), [&](int v) { levels.push_back(v); });
    int reports = 0;
    spots[0]->onUnlockedEvent.Add(DelegateKey::Tagged(this, 2), [&] { ++reports; });
    Frames(3);
    EXPECT_EQ(spots[0]->CurrentState(), Unlocker::State::Offered);
    EXPECT_EQ(spots[0]->priceText->GetText(), "30");

    Park(Vector3(0.0f));
    std::vector<int> paidSteps;
    for (int frame = 0; frame < 300 && !spots[0]->IsUnlocked(); ++frame) {
        Frames(1);
        const int paid = StoredPaid();
        // What left the wallet is exactly what the store holds as paid, at every frame.
        ASSERT_EQ(HeldCash(), 100 - paid);
        if (paid != (paidSteps.empty() ? 0 : paidSteps.back())) paidSteps.push_back(paid);
    }
    ASSERT_TRUE(spots[0]->IsUnlocked());
    EXPECT_GE(paidSteps.size(), 4u) << "paid in several coins, each one saved";
    EXPECT_EQ(paidSteps.front(), 1) << "the first coin is the range's start";
    EXPECT_EQ(paidSteps.back(), 30) << "the last coin is cut to what remains";
    EXPECT_EQ(HeldCash(), 70);
    EXPECT_EQ(spots[0]->priceText->GetText(), "0");

    Seconds(2);  // the pad shrinks (no clip here), the spot hides and reports
    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_EQ(Prefs::GetInt("LN"), 2);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(guarded[0]->ActiveSelf());
    EXPECT_EQ(spots[0]->CurrentState(), Unlocker::State::Hidden);
    // Driving off and on again starts nothing: the spot is gone.
    Park(Vector3(-6.0f, 0.0f, 0.0f));
    Frames(5);
    Park(Vector3(0.0f));
    Seconds(1);
    EXPECT_EQ(HeldCash(), 70);
    EXPECT_EQ(levels.size(), 1u);
}

TEST_F(UnlockTest, DrivingAcrossThePadPaysNothingStoppingOnItDoes) {
    Start({Spot(30)});
    wallet->Add("cash", 100);
    Frames(3);
    Drive(Vector3(1.0f, 0.0f, 0.0f));  // from x = −6 at 4 units a second, through the pad
    bool crossed = false;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        crossed = crossed || spots[0]->CurrentState() == Unlocker::State::Paying;
    }
    ASSERT_TRUE(crossed) << "the pad noticed the vehicle";
    EXPECT_GT(vehicle->transform()->Position().x, 3.0f);
    EXPECT_EQ(StoredPaid(), 0);
    EXPECT_EQ(HeldCash(), 100);

    Drive(Vector3(-1.0f, 0.0f, 0.0f));
    while (vehicle->transform()->Position().x > 0.2f) Frames(1);
    Drive(Vector3(0.0f));
    Seconds(1);
    EXPECT_GT(StoredPaid(), 0);
}

TEST_F(UnlockTest, APartPaidSpotShowsWhatRemainsAndTheNextVisitContinues) {
    Prefs::SetInt("PaidPricespot", 60);
    Start({Spot(100)});
    wallet->Add("cash", 500);
    Frames(3);
    EXPECT_EQ(spots[0]->priceText->GetText(), "40");
    EXPECT_TRUE(spots[0]->priceTagObject->ActiveSelf());

    Park(Vector3(0.0f));
    Seconds(0.35f);
    const int paid = StoredPaid();
    EXPECT_GT(paid, 60);
    EXPECT_LT(paid, 100);
    Park(Vector3(-6.0f, 0.0f, 0.0f));  // leaves: the visit ends, the amount stays
    Seconds(1);
    EXPECT_EQ(StoredPaid(), paid);
    EXPECT_EQ(HeldCash(), 500 - (paid - 60));
    EXPECT_EQ(spots[0]->CurrentState(), Unlocker::State::Offered);

    Park(Vector3(0.0f));
    Seconds(3);
    EXPECT_EQ(StoredPaid(), 100);
    EXPECT_EQ(HeldCash(), 460);
}

TEST_F(UnlockTest, OnlyAVehicleWithAnInventoryPays) {
    // Tagged "Player" without a body, and with a body but no vehicle: neither is a payer.
    Start({Spot(30)}, [](Scene& s) {
        GameObject* bare = s.CreateObject("Bare");
        bare->SetTag("Player");
        bare->transform()->SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        bare->AddComponent<BoxCollider>()->SetIsTrigger(true);
        GameObject* crate = s.CreateObject("Crate");
        crate->SetTag("Player");
        crate->transform()->SetPosition(Vector3(0.3f, 0.5f, 0.0f));
        crate->AddComponent<Rigidbody>()->SetUseGravity(false);
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Tamarind::Inventory::Inventory>()->Add("cash", 50);
    });
    wallet->Add("cash", 100);
    Seconds(1);
    EXPECT_EQ(StoredPaid(), 0);
    EXPECT_EQ(spots[0]->CurrentState(), Unlocker::State::Offered);
}

TEST_F(UnlockTest, ASecondEntryKeepsOnePayerAndLeavingStopsIt) {
    Start({Spot(1000)});
    wallet->Add("cash", 1000);
    // A second "Player" collider on the same body enters a little after the first.
    GameObject* bumper = GameObject::Create("Bumper");
    bumper->SetTag("Player");
    bumper->SetActive(false);
    bumper->transform()->SetParent(vehicle->transform(), false);
    bumper->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f));
    Frames(3);
    Park(Vector3(0.0f));
    std::vector<int> coinFrames;
    int last = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 15) bumper->SetActive(true);
        Frames(1);
        if (StoredPaid() != last) coinFrames.push_back(frame);
        last = StoredPaid();
    }
    ASSERT_GE(coinFrames.size(), 8u);
    // One payer: coins never come closer together than the spot's interval (6 frames).
    for (size_t i = 1; i < coinFrames.size(); ++i)
        EXPECT_GE(coinFrames[i] - coinFrames[i - 1], 6) << "coin " << i;
    Park(Vector3(-8.0f, 0.0f, 0.0f));
    Frames(3);
    const int paid = StoredPaid();
    Seconds(2);
    EXPECT_EQ(StoredPaid(), paid) << "nothing keeps paying once the vehicle has left";
    EXPECT_EQ(HeldCash(), 1000 - paid);
}

TEST_F(UnlockTest, APaidOrOverpaidSpotHidesAtStartReportsAndRaisesNothing) {
    Prefs::SetInt("LN", 2);
    Prefs::SetInt("PaidPricespot", 50);  // a price lowered since to 30
    Start({Spot(30)});
    wallet->Add("cash", 100);
    int reports = 0;
    spots[0]->onUnlockedEvent.Add(DelegateKey::Tagged(this, 1), [&] { ++reports; });
    Park(Vector3(0.0f));
    Seconds(1);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(guarded[0]->ActiveSelf());
    EXPECT_EQ(spots[0]->CurrentState(), Unlocker::State::Hidden);
    EXPECT_EQ(HeldCash(), 100) << "an overpaid spot never pays cash back nor takes more";
    EXPECT_EQ(LevelNumber::Value(), 2);
    EXPECT_FALSE(LevelNumber::HasJustLeveledUp);
}

TEST_F(UnlockTest, AChainedSpotSleepsBehindItsSignUntilThePreviousReports) {
    SpotSpec chained = Spot(50, "second");
    chained.unlockLevel = 2;
    chained.at = Vector3(10.0f, 0.0f, 0.0f);
    chained.previous = "first";
    Start({Spot(10, "first"), chained});
    wallet->Add("cash", 100);
    Frames(3);
    Unlocker* second = spots[1];
    EXPECT_EQ(second->CurrentState(), Unlocker::State::Dormant);
    EXPECT_FALSE(second->myObjects[0]->ActiveSelf()) << "no pad to pay into";
    EXPECT_TRUE(second->lockSign->gameObject()->ActiveSelf());
    EXPECT_EQ(second->lockSign->levelText->GetText(), "2");
    // Parked on where its pad would be: nothing to pay.
    Park(Vector3(10.0f, 0.0f, 0.0f));
    Seconds(1);
    EXPECT_EQ(StoredPaid("second"), 0);

    Park(Vector3(0.0f));
    bool offeredWithTheFarm = false;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        if (second->CurrentState() == Unlocker::State::Offered && !offeredWithTheFarm) {
            // It shows its price in the same frame as the first spot's farm appears.
            offeredWithTheFarm = guarded[0]->ActiveSelf() && second->priceTagObject->ActiveSelf();
            EXPECT_TRUE(offeredWithTheFarm);
        }
    }
    EXPECT_TRUE(offeredWithTheFarm);
    EXPECT_EQ(LevelNumber::Value(), 2);
    EXPECT_FALSE(second->lockSign->gameObject()->ActiveSelf()) << "level 2 reached: the sign is put away";
    EXPECT_EQ(second->priceText->GetText(), "50");
}

}  // namespace
}  // namespace furrow::testing
