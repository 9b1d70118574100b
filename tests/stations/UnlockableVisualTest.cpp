/*
 * Checks how a station that is paid for once shows its price: hidden below its level, counted down
 * with a filling ring while someone pays, and hidden again once activated or already unlocked. The
 * fixture wires the visual to a ring, a price object and a level value, and the tests call the
 * visual's methods directly, with no seller, trigger or physics involved.
 */
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/core/GameResourceManager.h"
#include "game/core/GameResources.h"
#include "game/stations/StationVisual_Unlockable.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

// A paid-once station's visual with its ring, price objects and tag, and the level number.
class UnlockableVisualTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        // The game starts at level 1, below the level 3 that the first test asks for, so the price
        // has to begin hidden.
        level.defaultValue = 1;
        GameObject* values = GameObject::Create("GameValues");
        values->SetActive(false);
        values->AddComponent<GameResourceManager>()->levelNumber = &level;
        values->SetActive(true);

        GameObject* root = GameObject::Create("Station");
        root->SetActive(false);
        visual = root->AddComponent<StationVisual_Unlockable>();
        GameObject* ring = GameObject::Create("Ring");
        ring->transform()->SetParent(root->transform(), false);
        visual->fillBar = ring->AddComponent<Image>();
        price = GameObject::Create("Price");
        price->transform()->SetParent(root->transform(), false);
        visual->priceStuff = price;
        // The text sits on the price object itself, so hiding that object hides the tag too.
        visual->priceTag = price->AddComponent<TextMesh>();
        root->SetActive(true);
        Frames(1);
    }
    std::string Tag() { return visual->priceTag->GetText(); }

    LevelNumber level;
    StationVisual_Unlockable* visual = nullptr;
    GameObject* price = nullptr;
};

TEST_F(UnlockableVisualTest, ThePriceShowsFromItsLevelOnAndCountsDownWhilePaying) {
    // The fraction is dropped, not rounded: 12.9 becomes 12.
    visual->OnStart(12.9f);
    EXPECT_EQ(visual->price, 12.0f);
    visual->SetUnlockValues(3, false);
    EXPECT_FALSE(price->ActiveSelf());
    LevelNumber::SetValue(2);
    EXPECT_FALSE(price->ActiveSelf());
    LevelNumber::SetValue(3);  // the level listener shows it
    EXPECT_TRUE(price->ActiveSelf());
    EXPECT_EQ(Tag(), "12");

    visual->OnEnterStation(12.0f);
    EXPECT_EQ(visual->FillBar()->FillAmount(), 0.0f);
    // 3 of 12 are paid: the tag shows 12 - 3 = 9 and the ring stands at 3 / 12 = 0.25.
    visual->OnStayStation(3.0f);
    EXPECT_EQ(Tag(), "9");
    EXPECT_FLOAT_EQ(visual->FillBar()->FillAmount(), 0.25f);
    visual->OnExitStation();  // the ring keeps what was paid
    // A full second, long enough for a draining ring to show a change.
    Frames(60);
    EXPECT_FLOAT_EQ(visual->FillBar()->FillAmount(), 0.25f);

    visual->AfterActivation();
    // The tag returns to the full price although its object is now hidden.
    EXPECT_EQ(Tag(), "12");
    EXPECT_FALSE(price->ActiveSelf());
}

TEST_F(UnlockableVisualTest, AnUnlockedOrFreeStationNeverShowsAPriceOrDividesByZero) {
    visual->OnStart(40.0f);
    // Level 1 is already reached, so only the unlocked flag can keep the price hidden.
    visual->SetUnlockValues(1, true);
    EXPECT_FALSE(price->ActiveSelf());
    LevelNumber::SetValue(5);
    Frames(40);  // past the delayed check too
    EXPECT_FALSE(price->ActiveSelf());

    // With a price of 0 the share paid would be 0 / 0; the ring must read as full instead. A NaN
    // would fail this comparison.
    visual->OnStart(0.0f);
    visual->OnStayStation(0.0f);
    EXPECT_EQ(visual->FillBar()->FillAmount(), 1.0f);
}

}  // namespace
}  // namespace furrow
