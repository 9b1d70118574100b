// The purchaser on its own: bundle sizes, rewards, where the reward goes, and the bundles it
// refuses.
#include <cmath>
#include <limits>

#include "StationFixture.h"

namespace furrow::testing {
namespace {

class PurchaserTest : public StationTest {
public:
    void SetUp() override {
        StationTest::SetUp();
        purchaser = GameObject::Create("Purchaser")->AddComponent<ResourcePurchaser>();
        purchaser->playerInventory = &handle;
        purchaser->purchaseInfos = {{&wheat, 1, &cash, 2}};
        // 1 at count 0, 2.5 at count 3.
        purchaser->purchaseCountMultiplierCurve = Curve::Linear(0.0f, 1.0f, 3.0f, 2.5f);
        picker = Seller<WorkerInventory>("Picker");
    }

    WorkerInventory* picker = nullptr;
};

TEST_F(PurchaserTest, BundlesGrowWithTheCountAndAreCutToWhatIsHeld) {
    picker->Add("wheat", 10);
    EXPECT_TRUE(purchaser->PurchaseItems(*picker, false));
    EXPECT_EQ(Wheat(picker), 9);
    EXPECT_EQ(Cash(), 2);
    EXPECT_EQ(purchaser->PurchaseCount(), 1);

    purchaser->purchaseCount = 3;  // multiplier 2.5 rounds to 2 (halves go to even)
    EXPECT_TRUE(purchaser->PurchaseItems(*picker, false));
    EXPECT_EQ(Wheat(picker), 7);
    EXPECT_EQ(Cash(), 6);

    picker->Remove("wheat", 6);
    purchaser->purchaseCount = 3;
    EXPECT_TRUE(purchaser->PurchaseItems(*picker, false));
    EXPECT_EQ(Wheat(picker), 0);
    EXPECT_EQ(Cash(), 8);
    EXPECT_EQ(purchaser->PurchaseCount(), 4);

    // Nothing left: no purchase, and the count stays until the station resets it.
    EXPECT_FALSE(purchaser->PurchaseItems(*picker, false));
    EXPECT_EQ(purchaser->PurchaseCount(), 4);
    purchaser->OnPurchaseDone();
    EXPECT_EQ(purchaser->PurchaseCount(), 0);
    EXPECT_EQ(HeavyClicks(), 3u);
    // Every reward is paid with the purchaser as its origin, for the HUD's flying coins.
    EXPECT_EQ(cashOrigins, std::vector<Transform*>(3, purchaser->transform()));
}

TEST_F(PurchaserTest, EveryInfoIsServedInOneCallAndSmallHoldingsAreSkipped) {
    purchaser->purchaseInfos = {{&wheat, 1, &cash, 2}, {&carrot, 3, &cash, 5}};
    picker->Add("wheat", 4);
    picker->Add("carrot", 3);
    EXPECT_TRUE(purchaser->PurchaseItems(*picker, false));
    EXPECT_EQ(purchaser->PurchaseCount(), 2);
    EXPECT_EQ(Cash(), 2 + 5);
    EXPECT_EQ(picker->GetItemAmount("carrot"), 0);

    // Fewer carrots than one bundle: only the wheat sells.
    picker->Add("carrot", 2);
    EXPECT_TRUE(purchaser->PurchaseItems(*picker, false));
    EXPECT_EQ(picker->GetItemAmount("carrot"), 2);
    EXPECT_EQ(purchaser->PurchaseCount(), 3);
}

TEST_F(PurchaserTest, OnlyThePlayersSalesLowerTheCarriedCount) {
    purchaser->purchaseCountMultiplierCurve = Curve::Constant(1.0f);
    PlayerResourceCount::SetValue(5);
    player->Add("wheat", 5);
    picker->Add("wheat", 5);
    purchaser->PurchaseItems(*picker, picker->IsPlayer());
    EXPECT_EQ(PlayerResourceCount::Value(), 5);
    purchaser->PurchaseItems(*player, player->IsPlayer());
    EXPECT_EQ(PlayerResourceCount::Value(), 4);

    // A carried count behind the inventory stops at nothing.
    PlayerResourceCount::SetValue(0);
    purchaser->PurchaseItems(*player, true);
    EXPECT_EQ(PlayerResourceCount::Value(), 0);
}

// Bundles that cannot move anything or cannot be priced: before, they counted as purchases,
// and a bundle of 0 (0 / 0) or a non-finite multiplier rounded to the most negative integer
// and paid -2147483648 cash.
struct Refused {
    const char* name;
    int bundle;
    float multiplier;
    friend void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }
};

class RefusedBundleTest : public PurchaserTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedBundleTest, MovesNothingPaysNothingAndIsNoPurchase) {
    purchaser->purchaseInfos = {{&wheat, GetParam().bundle, &cash, 2}};
    purchaser->purchaseCountMultiplierCurve = Curve::Constant(GetParam().multiplier);
    player->Add("wheat", 10);
    PlayerResourceCount::SetValue(10);
    const size_t cashChanges = cashOrigins.size();

    EXPECT_FALSE(purchaser->PurchaseItems(*player, true));
    EXPECT_EQ(purchaser->PurchaseCount(), 0);
    EXPECT_EQ(Wheat(), 10);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(cashOrigins.size(), cashChanges);
    EXPECT_EQ(PlayerResourceCount::Value(), 10);
    EXPECT_EQ(HeavyClicks(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, RefusedBundleTest,
    ::testing::Values(Refused{"a bundle of 0", 0, 1.0f},
                      Refused{"an infinite multiplier", 1, std::numeric_limits<float>::infinity()},
                      Refused{"a NaN multiplier", 1, std::numeric_limits<float>::quiet_NaN()},
                      Refused{"a bundle that rounds to nothing", 1, 0.4f}));

TEST_F(PurchaserTest, AHugeMultiplierTakesWhatIsHeld) {
    purchaser->purchaseCountMultiplierCurve = Curve::Constant(1e12f);
    picker->Add("wheat", 7);
    EXPECT_TRUE(purchaser->PurchaseItems(*picker, false));
    EXPECT_EQ(Wheat(picker), 0);
    EXPECT_EQ(Cash(), 14);
}

}  // namespace
}  // namespace furrow::testing
