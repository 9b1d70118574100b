// The upgrade page of the real level, worked with the pointer as a player would.
#include <nlohmann/json.hpp>

#include "engine/platform/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameResources.h"
#include "game/splash/SplashObject2D.h"
#include "game/tutorial/HandTutorial.h"
#include "game/ui/CapacityDisplayer.h"
#include "game/vehicle/DragInput.h"
#include "game/vehicle/VehicleMovement.h"
#include "upgrades/UpgradeFixture.h"

namespace furrow {
namespace {

using testing::UpgradeLevelTest;

// Cargo is filled to the limit first, so the purchase has a visible effect on it. The test then
// walks the page through its locked state, a refused press on the speed button, and one real
// purchase made with raw pointer events instead of Tap.
TEST_F(UpgradeLevelTest, TheFirstCapacityPurchaseRaisesTheCapacityUnlocksSpeedAndRevealsTheClose) {
    Boot();
    const UpgradeData data = page->GetUpgradeData();
    ASSERT_GE(data.capacityUpgradePrice.size(), 2u);
    SetCash(5000);
    // The count is set equal to the maximum, which is what IsResourceFull reports as full. It is
    // not changed again, so the later check that it is no longer full can only pass because the
    // maximum grew.
    PlayerResourceCount::SetValue(PlayerMaxCapacity::Value());
    ASSERT_TRUE(PlayerResourceCount::IsResourceFull());
    OpenPage();

    EXPECT_TRUE(page->IsActive());
    EXPECT_TRUE(page->capacityButton->IsInteractable());
    EXPECT_FALSE(page->speedButton->IsInteractable());  // whatever the cash, before the first
    EXPECT_FALSE(page->exitButtonObject->ActiveSelf());
    ASSERT_NE(page->handTutorial.Get(), nullptr);
    EXPECT_TRUE(page->handTutorial->gameObject()->ActiveInHierarchy());
    // Amounts and prices are zero-based lists while the shown level starts at 1: level 1 is priced
    // by entry 0, and after one purchase level 2 is priced by entry 1.
    EXPECT_EQ(Label(page->capacityUpgradePriceTxt), std::to_string(data.capacityUpgradePrice[0]));
    EXPECT_EQ(Label(page->capacityUpgradeLevelTxt), "* Level 1");

    Tap(page->speedButton.Get());  // disabled: nothing
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), 7.5f);
    // The page takes the presses, on its buttons and around them: none drives the vehicle.
    auto* vehicle = world().FindObjectOfType<VehicleMovement>();
    // Without a connected input, IsDragging would be false for a trivial reason and the loop below
    // would prove nothing.
    ASSERT_TRUE(vehicle->InputConnected());
    DragInput* drag = vehicle->CurrentDragInput();
    ASSERT_NE(drag, nullptr);
    const Vector2 capacityAt =
        page->capacityButton->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center();
    // The first point lies away from the buttons, the second is the centre of the capacity button.
    // The second pass is also the purchase that everything below checks; there is no separate Tap
    // for it.
    for (Vector2 at : {Vector2(270, 25), capacityAt}) {
        session->Input().PointerDown(at);
        session->RunFrames(1);
        // A press that moves 60 units and is held for five frames is a clear drag, so a vehicle
        // that was still listening would have started to follow it.
        session->Input().PointerMove(at + Vector2(0, 60));
        session->RunFrames(5);
        EXPECT_FALSE(drag->IsDragging());
        // The pointer returns to where it went down before it is released, so that the second pass
        // ends on the capacity button and counts as a press of it.
        session->Input().PointerMove(at);
        session->RunFrames(1);
        session->Input().PointerUp(at);
        session->RunFrames(1);
    }

    // Entry 0 of the amounts is the capacity after the first purchase, not the starting one. The
    // live value and the saved one must agree, or the upgrade would be lost at the next start.
    EXPECT_EQ(PlayerMaxCapacity::Value(), data.upgradeCapacityAmount[0]);
    EXPECT_EQ(Prefs::GetInt("PlayerMaxCapacity", 0), data.upgradeCapacityAmount[0]);
    EXPECT_FALSE(PlayerResourceCount::IsResourceFull());  // the same cargo now has room
    EXPECT_EQ(CashHeld(), 5000 - data.capacityUpgradePrice[0]);
    // The saved number is the level now shown, counted from 1, so one purchase takes it from 1 to
    // 2. The key must be spelled exactly as here, since existing saves are read by it.
    EXPECT_EQ(Prefs::GetInt("CapacityUpgradeInndex", 0), 2);
    EXPECT_EQ(Prefs::GetInt("IsFirstUpgradeDone", 0), 1);
    // The hand is gone for good once the first upgrade is done, and the same purchase brings the
    // close button and unlocks speed.
    EXPECT_EQ(page->handTutorial.Get(), nullptr);
    EXPECT_TRUE(page->exitButtonObject->ActiveSelf());
    EXPECT_TRUE(page->speedButton->IsInteractable());
    EXPECT_EQ(Label(page->capacityUpgradePriceTxt), std::to_string(data.capacityUpgradePrice[1]));
    EXPECT_EQ(Label(page->capacityUpgradeLevelTxt), "* Level 2");

    Tap(Close());
    EXPECT_FALSE(page->IsActive());
    EXPECT_FALSE(page->content->ActiveSelf());
}

// A purchase changes two speeds: PlayerSpeed, which takes the new value at once, and the vehicle's
// own LinearSpeed, which approaches it over the following frames.
TEST_F(UpgradeLevelTest, BuyingSpeedRaisesTheSpeedAndTheVehicleSpeedsUpSmoothly) {
    Boot();
    const UpgradeData data = page->GetUpgradeData();
    SetCash(5000);
    OpenPage();
    // Capacity has to be bought first: until one upgrade is done the speed button stays disabled
    // and the tap on it below would do nothing.
    Tap(page->capacityButton.Get());
    auto* vehicle = world().FindObjectOfType<VehicleMovement>();
    const float before = vehicle->LinearSpeed();
    EXPECT_FLOAT_EQ(before, 7.5f);

    Tap(page->speedButton.Get());
    const float target = data.upgradeSpeedAmount[0];
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), target);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("PlayerSpeed", 0), target);
    EXPECT_EQ(Prefs::GetInt("SpeedUpgradeInndex", 0), 2);
    // Each upgrade is charged once, at entry 0 of its own price list.
    EXPECT_EQ(CashHeld(), 5000 - data.capacityUpgradePrice[0] - data.speedUpgradePrice[0]);
    EXPECT_GT(vehicle->LinearSpeed(), before);  // on its way, not there at once
    EXPECT_LT(vehicle->LinearSpeed(), target);
    // One second at 60 frames a second is enough for the change to finish, and it must end exactly
    // on the target, neither short of it nor beyond.
    session->RunFrames(60);
    EXPECT_FLOAT_EQ(vehicle->LinearSpeed(), target);
    EXPECT_EQ(Label(page->speedUpgradeLevelTxt), "* Level 2");
}

TEST_F(UpgradeLevelTest, APurchaseThatCannotBeAffordedDoesNothingButRevealTheClose) {
    Boot();
    const UpgradeData data = page->GetUpgradeData();
    // One unit below the price is the tightest case: a comparison that is off by one would let
    // this purchase through.
    SetCash(data.capacityUpgradePrice[0] - 1);
    OpenPage();
    EXPECT_FALSE(page->capacityButton->IsInteractable());
    // Nothing to buy: the page can be closed at once, or the player would be held on it.
    EXPECT_TRUE(page->exitButtonObject->ActiveSelf());

    const int capacity = PlayerMaxCapacity::Value();
    const int cash = CashHeld();
    // A disabled button only stops the pointer. Calling the four handlers directly shows that each
    // of them refuses by itself, so no other caller can buy without the cash.
    page->OnCapactityUpgrade();  // straight to the handler, past the disabled button
    page->OnSpeedUpgarde();
    page->OnWorkerBought_0();
    page->OnWorkerBought_1();
    EXPECT_EQ(PlayerMaxCapacity::Value(), capacity);
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), 7.5f);
    EXPECT_EQ(CashHeld(), cash);
    // A refused purchase must not write to the save at all. HasKey is stricter here than reading a
    // value, since a stored default would look the same as a missing key.
    EXPECT_FALSE(Prefs::HasKey("CapacityUpgradeInndex"));
    EXPECT_FALSE(Prefs::HasKey("IsFirstUpgradeDone"));
    EXPECT_FALSE(Prefs::HasKey("HasBoughtWorker_0"));
    // The first upgrade is still to be made, so the hand stays.
    EXPECT_NE(page->handTutorial.Get(), nullptr);
}

// Buys both lists to their end, tries to go past it, then starts again on the same save to see
// that levels, values, cash and the finished tutorial all come back.
TEST_F(UpgradeLevelTest, EveryLevelBoughtReadsMaxedAndTheProgressHoldsAcrossARestart) {
    Boot();
    // This is a copy of the page's data, so it can still be compared against after the second
    // Boot.
    const UpgradeData data = page->GetUpgradeData();
    SetCash(100000);
    OpenPage();
    // Each price stands for one purchase, so tapping once per entry ends exactly at the last
    // level. Capacity goes first because it unlocks speed.
    for (size_t i = 0; i < data.capacityUpgradePrice.size(); ++i) Tap(page->capacityButton.Get());
    for (size_t i = 0; i < data.speedUpgradePrice.size(); ++i) Tap(page->speedButton.Get());
    EXPECT_EQ(Label(page->capacityUpgradePriceTxt), "Maxed");
    EXPECT_EQ(Label(page->speedUpgradePriceTxt), "Maxed");
    EXPECT_FALSE(page->capacityButton->IsInteractable());
    EXPECT_FALSE(page->speedButton->IsInteractable());
    EXPECT_EQ(PlayerMaxCapacity::Value(), data.upgradeCapacityAmount.back());
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), data.upgradeSpeedAmount.back());
    // Cash is noted after the last purchase, so that the button and the handler can both be shown
    // to charge nothing more. Past the last level there is no price left to look up.
    const int cash = CashHeld();
    Tap(page->capacityButton.Get());  // maxed: nothing more to buy
    page->OnCapactityUpgrade();
    EXPECT_EQ(CashHeld(), cash);

    Boot();  // a new run on the same save
    EXPECT_EQ(PlayerMaxCapacity::Value(), data.upgradeCapacityAmount.back());
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), data.upgradeSpeedAmount.back());
    EXPECT_EQ(CashHeld(), cash);
    OpenPage();
    EXPECT_EQ(Label(page->capacityUpgradePriceTxt), "Maxed");
    EXPECT_EQ(Label(page->speedUpgradePriceTxt), "Maxed");
    EXPECT_EQ(page->handTutorial.Get(), nullptr);  // the first upgrade is long done
    EXPECT_TRUE(page->exitButtonObject->ActiveSelf());
    Tap(Close());
    EXPECT_FALSE(page->IsActive());
}

// A save in the middle of its progress must continue from the stored levels. The values are
// written between two boots, so that the second start is the one that reads them.
TEST_F(UpgradeLevelTest, APartlyUpgradedSaveOffersTheNextLevelsAfterARestart) {
    Boot();
    Prefs::SetInt("CapacityUpgradeInndex", 3);
    Prefs::SetInt("SpeedUpgradeInndex", 0);  // a damaged level reads as the first
    Prefs::SetInt("IsFirstUpgradeDone", 1);
    Boot();
    const UpgradeData data = page->GetUpgradeData();
    SetCash(100000);
    OpenPage();
    // Stored level 3 shows as level 3 and costs entry 2, the third price.
    EXPECT_EQ(Label(page->capacityUpgradeLevelTxt), "* Level 3");
    EXPECT_EQ(Label(page->capacityUpgradePriceTxt), std::to_string(data.capacityUpgradePrice[2]));
    EXPECT_EQ(Label(page->speedUpgradeLevelTxt), "* Level 1");
    EXPECT_TRUE(page->speedButton->IsInteractable());
    Tap(page->speedButton.Get());
    // The stored 0 was taken as level 1: the purchase gives entry 0 of the amounts and saves 2.
    // Used unchanged, 0 would have pointed one before the start of the list.
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), data.upgradeSpeedAmount[0]);
    EXPECT_EQ(Prefs::GetInt("SpeedUpgradeInndex", 0), 2);
}

// A worker needs both its price and its level. Cash for both is there from the start, so in the
// first checks only the level can be what keeps the buttons disabled.
TEST_F(UpgradeLevelTest, WorkerButtonsOpenAtLevelsTwoAndThreeAndABoughtWorkerIsSold) {
    Boot();
    const UpgradeData data = page->GetUpgradeData();
    SetCash(data.workerPrice_0 + data.workerPrice_1);
    std::vector<int> bought;
    // The listener also checks the order of things: the worker must already be saved when the
    // event is sent, so that whoever reacts to it can rely on the saved state.
    page->onBoughtWorker.Add(DelegateKey::Tagged(this, 1), [&](int index) {
        bought.push_back(index);
        EXPECT_EQ(Prefs::GetInt(index ? "HasBoughtWorker_1" : "HasBoughtWorker_0", 0), 1);
    });
    OpenPage();
    EXPECT_FALSE(page->workerButton->IsInteractable());  // level 1
    EXPECT_FALSE(page->workerButton_1->IsInteractable());
    EXPECT_EQ(Label(page->WorkerPriceTxt), std::to_string(data.workerPrice_0));

    LevelNumber::SetValue(2);
    // The level is changed under an open page, so SetTextes is called to have its labels and
    // buttons judged by the new level. The same is done for level 3.
    page->SetTextes();
    EXPECT_TRUE(page->workerButton->IsInteractable());
    EXPECT_FALSE(page->workerButton_1->IsInteractable());
    Tap(page->workerButton.Get());
    EXPECT_EQ(bought, std::vector<int>{0});
    EXPECT_EQ(Label(page->WorkerPriceTxt), "Sold");
    EXPECT_FALSE(page->workerButton->IsInteractable());
    // Availability here means that the worker has been bought: it is true for worker 0 after the
    // sale, while worker 1 is still false.
    EXPECT_TRUE(UpgradePageHandler::CheckForWorkerAvailability(0));
    EXPECT_FALSE(UpgradePageHandler::CheckForWorkerAvailability(1));

    LevelNumber::SetValue(3);
    page->SetTextes();
    Tap(page->workerButton_1.Get());
    EXPECT_EQ(bought, (std::vector<int>{0, 1}));
    EXPECT_EQ(Label(page->WorkerPriceTxt_1), "Sold");
    // The cash was exactly the sum of both prices, so zero means that each worker was charged once
    // and in full.
    EXPECT_EQ(CashHeld(), 0);
}

// Opening twice must not create a second hand. The page's field can hold just one, so a leftover
// would not be noticed there; the search of the whole world after the purchase is what finds it.
TEST_F(UpgradeLevelTest, ShowingTheOpenPageAgainKeepsOneHand) {
    Boot();
    SetCash(5000);
    OpenPage();
    HandTutorial* hand = page->handTutorial.Get();
    ASSERT_NE(hand, nullptr);
    OpenPage();  // the player left the station and came back with the page still open
    EXPECT_EQ(page->handTutorial.Get(), hand);
    Tap(page->capacityButton.Get());
    int handsShown = 0;
    world().ForEachLoadedObject(true, [&](GameObject* go) {
        // The callback returns true each time to keep the search going, so that all hands are
        // counted and not just the first.
        if (go->GetComponent<HandTutorial>() && go->ActiveInHierarchy()) ++handsShown;
        return true;
    });
    EXPECT_EQ(handsShown, 0);
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

using testing::UpgradeLevelTest;

// A bot reads the buttons from the dump and taps them by pointer, in the 540 x 960 screen.
TEST_F(UpgradeLevelTest, TheDumpShowsTheOpenPagesButtonsWhereATapFindsThem) {
    Boot();
    auto dump = nlohmann::json::parse(session->DumpState());
    // The whole object is compared, so a closed page must list no buttons, and both levels start
    // at 1.
    EXPECT_EQ(dump["upgrades"],
              nlohmann::json({{"capacityIndex", 1}, {"speedIndex", 1}, {"pageOpen", false}}));

    SetCash(1000);
    OpenPage();
    dump = nlohmann::json::parse(session->DumpState());
    // This and the references taken from it below point into dump. They must not be read once dump
    // has been assigned again after the tap.
    const auto& buttons = dump["upgrades"]["buttons"];
    ASSERT_TRUE(dump["upgrades"]["pageOpen"].get<bool>());
    std::vector<std::string> names;
    for (const auto& b : buttons) names.push_back(b["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"capacity", "speed", "worker0",
                                               "worker1"}));  // no close yet
    const auto& capacity = buttons[0];
    EXPECT_TRUE(capacity["interactable"].get<bool>());
    EXPECT_FALSE(buttons[1]["interactable"].get<bool>());
    EXPECT_EQ(capacity["label"], std::to_string(page->GetUpgradeData().capacityUpgradePrice[0]));
    const auto& r = capacity["rect"];
    EXPECT_GT(r[2].get<float>(), 120.0f);  // large enough for a thumb
    EXPECT_GT(r[3].get<float>(), 70.0f);

    // A rectangle is x, y, width, height from its corner, so the middle is the corner plus half
    // the size: x 100 with width 140 gives 170.
    TapAt({r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2});
    dump = nlohmann::json::parse(session->DumpState());
    EXPECT_EQ(dump["upgrades"]["capacityIndex"], 2);
    const auto& after = dump["upgrades"]["buttons"];
    // The purchase reveals the close button, which is added after the four others. Their order is
    // relied on here, since the entries are picked by index.
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[4]["name"], "close");
    EXPECT_EQ(after[4]["label"], "Close");
    const auto& c = after[4]["rect"];
    TapAt({c[0].get<float>() + c[2].get<float>() / 2, c[1].get<float>() + c[3].get<float>() / 2});
    dump = nlohmann::json::parse(session->DumpState());
    EXPECT_FALSE(dump["upgrades"]["pageOpen"].get<bool>());
    // contains is used because reading a missing key with [] on a non-const JSON object would add
    // it.
    EXPECT_FALSE(dump["upgrades"].contains("buttons"));
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

using testing::UpgradeLevelTest;

// Follows the badge frame by frame from the purchase to the counter, and checks that it ends there
// and is put away.
TEST_F(UpgradeLevelTest, TheCapacityBadgeFliesFromTheButtonToTheCapacityCounter) {
    Boot();
    SetCash(1000);
    OpenPage();
    auto* counter = dynamic_cast<CapacityDisplayer*>(PlayerResourceCount::CapacityDisplayer.Get());
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->IconTransform(), nullptr);
    Tap(page->capacityButton.Get());

    SplashObject2D* badge = nullptr;
    // The badge exists only while it flies, so it is looked for right after the tap. The search
    // stops at the first active one.
    world().ForEachLoadedObject(false, [&](GameObject* go) {
        if (auto* b = go->GetComponent<SplashObject2D>(); b && go->ActiveInHierarchy()) badge = b;
        return !badge;
    });
    ASSERT_NE(badge, nullptr);
    const Vector3 icon = counter->IconTransform()->GetComponent<RectTransform>()->WorldPosition();
    Vector3 last = badge->MyRectransform()->WorldPosition();
    const float startDistance = Distance(last, icon);
    // The position is taken before each frame runs, so when the badge switches itself off, last
    // still holds the final place where it was visible. The limit of 120 frames keeps a badge that
    // never lands from hanging the test.
    for (int frame = 0; frame < 120 && badge->gameObject()->ActiveSelf(); ++frame) {
        last = badge->MyRectransform()->WorldPosition();
        session->RunFrames(1);
    }
    EXPECT_FALSE(badge->gameObject()->ActiveSelf());  // landed and went back to its pool
    // The flight has to begin far away, or ending within 20 units of the icon would say nothing.
    EXPECT_GT(startDistance, 200.0f);
    EXPECT_LT(Distance(last, icon), 20.0f);
    // No cargo was loaded, so the count is 0, but the limit beside it must already be the new one.
    EXPECT_EQ(counter->amountText->GetText(), "0 / " + std::to_string(PlayerMaxCapacity::Value()));
}

}  // namespace
}  // namespace furrow
