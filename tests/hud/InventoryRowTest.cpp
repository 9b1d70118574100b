/*
 * Drives the counter row through inventory changes and frame steps, then reads back the counters,
 * their numbers, the flying icons and the positions. Row() builds the objects, and the first
 * Steps(1) lets the row start and make its counters, so checks come after both. From then on a
 * change reaches the numbers of a visible row within the Add or Remove call itself. Flights, pops
 * and placement advance with frames, which is why those tests step before they look.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "hud/HudFixture.h"

namespace furrow::testing {
namespace {

TEST_F(HudTest, AnAlwaysShownItemKeepsOneCounterThatShowsZero) {
    Row();
    Steps(1);
    ASSERT_EQ(Counters().size(), 1u);
    InventoryUIItemDisplayer* counter = CounterOf("cash");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(Shown(counter), "0") << "shown from the start though none is held";
    EXPECT_EQ(counter->myIcon->sprite, cash.icon);

    // Going up to 5 and back to 0 would cost a listed item its counter; an always-shown one has to
    // keep the same object. The five frames (0.5 s) outlast the 0.3 s flight.
    inventory->Add("cash", 5, vehicle);
    inventory->Remove("cash", 5);
    Steps(5);
    EXPECT_EQ(Counters(), std::vector<InventoryUIItemDisplayer*>{counter});
    EXPECT_EQ(Shown(counter), "0");
    inventory->Add("cash", 3, vehicle);
    EXPECT_EQ(Counters(), std::vector<InventoryUIItemDisplayer*>{counter}) << "never a second";
    EXPECT_EQ(Shown(counter), "3");
}

TEST_F(HudTest, AnItemGetsACounterOnGainLosesItAtZeroAndGetsAFreshOneOnTheNextGain) {
    inventory->Add("wheat", 0);  // known to the inventory, but not held
    Row();
    Steps(1);
    EXPECT_EQ(CounterOf("wheat"), nullptr);

    inventory->Add("wheat", 2, vehicle);
    InventoryUIItemDisplayer* first = CounterOf("wheat");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Shown(first), "2");
    EXPECT_EQ(first->myIcon->sprite, wheat.icon);

    inventory->Remove("wheat", 2);
    EXPECT_EQ(CounterOf("wheat"), nullptr);
    // The pointer may still be read here because the counter is switched off, not destroyed.
    EXPECT_FALSE(first->gameObject()->ActiveSelf()) << "back to its pool";
    Steps(5);

    inventory->Add("carrot", 4, vehicle);  // takes the returned counter
    inventory->Add("wheat", 1, vehicle);
    ASSERT_NE(CounterOf("wheat"), nullptr);
    EXPECT_EQ(Shown(CounterOf("wheat")), "1");
    // This counter was set up for wheat before, so both its sprite and its number must have been
    // replaced.
    EXPECT_EQ(CounterOf("carrot")->myIcon->sprite, carrot.icon) << "a reused counter";
    EXPECT_EQ(Shown(CounterOf("carrot")), "4");
}

TEST_F(HudTest, OnlyIncreasesFromAnOriginSendAFlyingIcon) {
    // Added before the row exists and without an origin, so the cases start from 5 with no icon in
    // the air.
    inventory->Add("wheat", 5);
    Row();
    Steps(1);
    struct Case {
        const char* what;
        int amount;  // negative removes
        bool withOrigin;
        size_t flying;
        const char* shown;
    };
    // The cases share one inventory and depend on their order: 5 + 2 = 7, then 7 - 3 = 4, then 4 +
    // 2 = 6.
    const Case cases[] = {{"an increase", 2, true, 1, "7"},
                          {"a decrease that stays positive", -3, true, 0, "4"},
                          {"an increase without an origin", 2, false, 0, "6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Transform* origin = c.withOrigin ? vehicle : nullptr;
        // Remove takes a positive amount, so the sign is turned: -3 becomes Remove 3.
        if (c.amount > 0)
            inventory->Add("wheat", c.amount, origin);
        else
            inventory->Remove("wheat", -c.amount, origin);
        // No frame has passed since the change, so the number does not wait for the icon to land.
        EXPECT_EQ(Shown(CounterOf("wheat")), c.shown) << "the number changes at once";
        ASSERT_EQ(Flying().size(), c.flying);
        if (c.flying) {
            EXPECT_EQ(Flying()[0]->MyImage()->sprite, wheat.icon);
        }
        // Six frames are 0.6 s, twice the flight, so the next case counts just its own icons.
        Steps(6);
        EXPECT_TRUE(Flying().empty());
    }
}

TEST_F(HudTest, TheFlyingIconStartsAtTheOriginLandsOnTheCounterIconAndPopsIt) {
    Row();
    Steps(1);
    inventory->Add("cash", 10, vehicle);
    InventoryUIItemDisplayer* counter = CounterOf("cash");
    ASSERT_EQ(Flying().size(), 1u);
    SplashObject2D* icon = Flying()[0];
    // The viewport point runs from 0 to 1 across the view; scaled by the 540 × 960 canvas, a point
    // at (0.5, 0.5) would be expected at (270, 480).
    const Vector3 seen = worldCamera->WorldToViewportPoint(vehicle->Position());
    EXPECT_NEAR(
        Distance(icon->MyRectransform()->WorldPosition(), Vector3(seen.x * 540, seen.y * 960, 0)),
        0.0f, 0.5f);

    // 0.2 s of the 0.3 s flight.
    Steps(2);
    EXPECT_FALSE(counter->myAnimation->IsPlaying()) << "not before it arrives";
    // At 0.3 s the icon sits on the counter's icon but has not been put away yet, so its position
    // can still be read. The following frame removes it and starts the pop.
    Steps(1);
    EXPECT_NEAR(Distance(icon->MyRectransform()->WorldPosition(),
                         counter->myIcon->GetComponent<RectTransform>()->WorldPosition()),
                0.0f, 0.5f);
    Steps(1);
    EXPECT_TRUE(Flying().empty());
    EXPECT_TRUE(counter->myAnimation->IsPlaying());
    // The pop clip runs the scale from 1.2 down to 1 in 0.2 s, so just after its start the scale
    // is above 1. Three more frames take it past the end, where it rests at 1.
    EXPECT_GT(counter->transform()->LocalScale().x, 1.0f);
    Steps(3);
    EXPECT_FLOAT_EQ(counter->transform()->LocalScale().x, 1.0f);
}

// Not part of the listed items: reported once, nothing shown, nothing broken.
TEST_F(HudTest, AnUnlistedItemIsReportedOnceAndIgnored) {
    Row();
    Steps(1);
    log::Capture capture;
    inventory->Add("corn", 3, vehicle);
    inventory->Add("corn", 1, vehicle);
    inventory->Remove("corn", 4, vehicle);
    // A listed item changes after the unlisted ones, to show that the row still reacts.
    inventory->Add("cash", 1, vehicle);
    Steps(5);
    int reports = 0;
    for (const auto& line : capture.Lines())
        if (line.text.find("'corn'") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(CounterOf("corn"), nullptr);
    EXPECT_EQ(Counters().size(), 1u);
    EXPECT_EQ(Shown(CounterOf("cash")), "1");
}

TEST_F(HudTest, CountersLineUpInListOrderAndWrapBelowWhenTheRowIsFull) {
    Row();
    Steps(1);
    // Carrot comes first in time but second to wheat in the row's list, so placing by arrival
    // would fail below.
    inventory->Add("carrot", 1);
    inventory->Add("wheat", 1);
    Steps(1);
    auto topLeft = [](InventoryUIItemDisplayer* c) {
        Vector3 corners[4];
        c->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return Vector2(corners[1].x, corners[1].y);
    };
    // The row's top left is (124, 936); counters are 180 × 68, 12 apart, lines 8 apart.
    EXPECT_EQ(topLeft(CounterOf("cash")), Vector2(124, 936));
    // The second counter starts at 124 + 180 + 12 = 316. A third would start at 508 and end at
    // 688, beyond the row's right edge at 124 + 400 = 524, so it goes to the next line at 936 - 68
    // - 8 = 860.
    EXPECT_EQ(topLeft(CounterOf("wheat")), Vector2(316, 936)) << "listed before carrot";
    EXPECT_EQ(topLeft(CounterOf("carrot")), Vector2(124, 860)) << "no room on the first line";

    inventory->Remove("wheat", 1);
    Steps(1);
    EXPECT_EQ(topLeft(CounterOf("carrot")), Vector2(316, 936)) << "the gap closes";
}

// Hiding the panel must not hand the counters back to their pool, and the row catches up
// with what changed meanwhile.
TEST_F(HudTest, AHiddenRowKeepsItsCountersAndCatchesUpWhenShownAgain) {
    inventory->Add("wheat", 2);
    Row();
    Steps(1);  // its first frame makes the counters; the new pool gathers its batch next frame
    InventoryUIItemDisplayer* cashCounter = CounterOf("cash");
    // The parent is hidden, not the row itself, so the row and its counters keep their own active
    // flags.
    panel->SetActive(false);
    Steps(2);
    // The three changes cover a new number, a drop to zero and a first gain, all while the row is
    // hidden.
    inventory->Add("cash", 7, vehicle);
    inventory->Remove("wheat", 2);
    inventory->Add("carrot", 3, vehicle);
    panel->SetActive(true);
    Steps(1);
    EXPECT_EQ(CounterOf("cash"), cashCounter);
    EXPECT_EQ(Shown(cashCounter), "7");
    EXPECT_EQ(CounterOf("wheat"), nullptr);
    EXPECT_EQ(Shown(CounterOf("carrot")), "3");
    inventory->Add("carrot", 1, vehicle);
    EXPECT_EQ(Shown(CounterOf("carrot")), "4") << "listening again";
}

}  // namespace
}  // namespace furrow::testing
