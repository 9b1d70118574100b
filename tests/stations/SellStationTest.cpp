// The sell station's routine per seller, driven by a trigger and stepped frame by frame.
#include <vector>

#include "StationFixture.h"

namespace furrow::testing {
namespace {

const Vector3 kOnStation{0.0f, 0.0f, 0.0f};

class SellStationTest : public StationTest {
public:
    // Each decrease of the seller's wheat, frame by frame, for `seconds`.
    std::vector<int> Bundles(const Tamarind::Inventory::Inventory* seller, float seconds) {
        std::vector<int> bundles;
        int last = Wheat(seller);
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            const int now = Wheat(seller);
            if (now < last) bundles.push_back(last - now);
            last = now;
        }
        return bundles;
    }
};

TEST_F(SellStationTest, BuysOnlyAfterTheActivationTimeWhileTheRingFills) {
    BuildStation();
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    player->Add("wheat", 3);
    Drive(player, kOnStation);
    Frames(2);
    EXPECT_EQ(activator->VisitorCount(), 1);
    EXPECT_TRUE(shockWave->gameObject()->ActiveSelf());

    Seconds(kActivation / 2);
    EXPECT_GT(fill->FillAmount(), 0.3f);
    EXPECT_LT(fill->FillAmount(), 0.7f);
    Seconds(kActivation / 2 - 0.1f);
    EXPECT_EQ(Wheat(), 3);
    EXPECT_FALSE(shockWave->gameObject()->ActiveSelf());  // after its 0.3 s

    Seconds(0.15f);
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(Wheat(), 2);
    EXPECT_EQ(Cash(), 2);
}

TEST_F(SellStationTest, BundlesGrowUntilNothingIsLeftThenTheSellerIsDone) {
    multiplier = Curve::Linear(0.0f, 1.0f, 4.0f, 3.0f);  // 1, 1.5, 2, 2.5, 3, then 3
    BuildStation();
    player->Add("wheat", 12);
    PlayerResourceCount::SetValue(12);
    Drive(player, kOnStation);

    EXPECT_EQ(Bundles(player, 3.0f), (std::vector<int>{1, 2, 2, 2, 3, 2}));
    EXPECT_EQ(Cash(), 24);
    EXPECT_EQ(PlayerResourceCount::Value(), 0);
    // It ran out as the only seller: the count starts again, the seller stays listed.
    EXPECT_EQ(purchaser->PurchaseCount(), 0);
    EXPECT_EQ(activator->VisitorCount(), 1);
    EXPECT_EQ(HeavyClicks(), 6u);

    // Staying on does not start another round; leaving and coming back does.
    player->Add("wheat", 2);
    Seconds(2.0f);
    EXPECT_EQ(Wheat(), 2);
    Drive(player, kAway);
    Frames(2);
    Drive(player, kOnStation);
    Seconds(kActivation + 0.6f);
    EXPECT_EQ(Wheat(), 0);
}

TEST_F(SellStationTest, LeavingStopsSellingResetsTheCountAndDrainsTheRing) {
    BuildStation();
    player->Add("wheat", 30);
    Drive(player, kOnStation);
    Seconds(kActivation + 0.6f);
    EXPECT_GE(purchaser->PurchaseCount(), 3);

    Drive(player, kAway);
    Frames(2);
    EXPECT_EQ(purchaser->PurchaseCount(), 0);
    EXPECT_EQ(activator->VisitorCount(), 0);
    const int left = Wheat();
    const float full = fill->FillAmount();
    Seconds(0.25f);
    EXPECT_LT(fill->FillAmount(), full);
    EXPECT_GT(fill->FillAmount(), 0.0f);
    Seconds(0.35f);
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(Wheat(), left);
}

TEST_F(SellStationTest, LeavingAgainStopsAFillThatBeganDuringTheLastDrain) {
    BuildStation();
    Drive(player, kOnStation);
    Seconds(kActivation + 0.1f);
    Drive(player, kAway);  // the ring drains over 0.5 s
    Seconds(0.1f);
    Drive(player, kOnStation);  // a fill starts while the drain still runs
    Seconds(kActivation - 0.1f);
    Drive(player, kAway);  // the first drain has ended; the fill has not
    Frames(2);
    // Before, the first drain's end forgot the running fill, which then went on raising the
    // ring after the seller had left.
    float previous = fill->FillAmount();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_LE(fill->FillAmount(), previous);
        previous = fill->FillAmount();
    }
    EXPECT_EQ(fill->FillAmount(), 0.0f);
}

TEST_F(SellStationTest, LeavingDuringTheActivationWaitBuysNothing) {
    BuildStation();
    player->Add("wheat", 5);
    Drive(player, kOnStation);
    Seconds(kActivation - 0.2f);
    Drive(player, kAway);
    Seconds(2.0f);
    EXPECT_EQ(Wheat(), 5);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(fill->FillAmount(), 0.0f);
}

TEST_F(SellStationTest, TheFirstOfTwoSellersToRunOutDoesNotResetTheCount) {
    BuildStation();
    auto* picker = Seller<WorkerInventory>("Picker");
    picker->Add("wheat", 2);
    player->Add("wheat", 20);
    PlayerResourceCount::SetValue(20);
    Drive(player, kOnStation);
    Drive(picker, kOnStation + Vector3(0.5f, 0.0f, 0.0f));
    Seconds(kActivation + 0.05f);
    ASSERT_GT(purchaser->PurchaseCount(), 0);

    // The picker's two wheat go in its first two rounds; the count keeps growing after.
    int lowest = purchaser->PurchaseCount(), previous = lowest;
    bool grew = true;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, purchaser->PurchaseCount());
        grew = grew && purchaser->PurchaseCount() >= previous;
        previous = purchaser->PurchaseCount();
    }
    EXPECT_EQ(Wheat(picker), 0);
    EXPECT_TRUE(grew);
    EXPECT_GT(lowest, 0);
    EXPECT_EQ(activator->VisitorCount(), 2);
    // The picker's sales leave the player's carried count alone.
    EXPECT_EQ(PlayerResourceCount::Value(), Wheat());
    EXPECT_EQ(Cash(), 2 * (20 - Wheat()) + 2 * 2);

    Drive(player, kAway);
    Drive(picker, kAway);
    Frames(2);
    EXPECT_EQ(purchaser->PurchaseCount(), 0);
    EXPECT_EQ(activator->VisitorCount(), 0);
}

TEST_F(SellStationTest, BodiesWithoutAnInventoryAndOtherLayersAreNotSellers) {
    BuildStation();
    GameObject* crate = GameObject::Create("Crate");
    crate->SetLayer(kPlayerLayer);
    crate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    crate->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* stranger = Seller<WorkerInventory>("Stranger", kPlayerLayer + 1);
    stranger->Add("wheat", 4);
    Seconds(kActivation + 0.5f);
    EXPECT_EQ(activator->VisitorCount(), 0);
    EXPECT_EQ(Wheat(stranger), 4);
    EXPECT_EQ(fill->FillAmount(), 0.0f);
}

}  // namespace
}  // namespace furrow::testing
