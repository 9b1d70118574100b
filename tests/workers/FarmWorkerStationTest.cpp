/*
 * Checks the pay-to-hire station of a farm worker, from the player's vehicle entering its trigger
 * to the worker starting on the farm. The activator decides whether a visitor may pay, the payer
 * moves coins from the inventory to the station, and the visual shows the remaining price and a
 * ring. The paid sum is kept in Prefs under the station's key, so a test that starts part paid
 * writes it before BuildStation. Visits are made by moving the vehicle and letting frames run.
 */
#include "engine/platform/Prefs.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/PlayerInventory.h"
#include "game/splash/Tweener_Float.h"
#include "game/stations/FarmWorkerStation.h"
#include "game/stations/FarmWorkerStationActivator.h"
#include "game/stations/StationVisual_Unlockable.h"
#include "game/unlocking/MoneyPayer.h"
#include "workers/WorkerFixture.h"

namespace furrow {
namespace {

using S = FarmState::StateEnum;
// Used both as the vehicle's layer and in the activator's layer mask; the two must agree or no
// visit would count.
constexpr int kPlayer = 7;
const Vector3 kStationAt{-8.0f, 0.0f, -10.0f};
// Nearly 30 units from the station, whose trigger has a radius of 1.5.
const Vector3 kOff{20.0f, 0.0f, -20.0f};

// The worker's station beside the farm: price 120 unless a test says otherwise, a coin of 10
// every 0.1 s, the player's vehicle parked away with `cash` in its inventory.
class FarmWorkerStationTest : public testing::WorkerTest {
protected:
    void SetUp() override {
        WorkerTest::SetUp();
        StartWorkerFarm();
        LevelNumber::SetValue(1);
        cashItem.id = "cash";
        // Equal ends of the range fix each coin's value at 10, so the sums in the tests are exact.
        cashItem.payingMoneyValueRange = Vector2(10.0f, 10.0f);
        GameObject* vehicle = GameObject::Create("Vehicle");
        vehicle->SetTag("Player");
        vehicle->SetLayer(kPlayer);
        vehicle->transform()->SetPosition(kOff);
        // Kinematic, so the vehicle stays where a test puts it and is moved only through its
        // transform.
        vehicle->AddComponent<Rigidbody>()->SetIsKinematic(true);
        vehicle->AddComponent<SphereCollider>()->SetRadius(0.5f);
        player = vehicle->AddComponent<PlayerInventory>();
    }

    // Called by each test rather than by SetUp, so that saved payments, price and unlock level can
    // be chosen before the station starts.
    void BuildStation(float price = 120.0f, int unlockLevel = 1) {
        // Must come first: it provides the worker that the station is given below.
        BuildWorker(false);
        // The template lives in the prototype scene, apart from the live objects, for the visual
        // to use as its tweener prefab.
        GameObject* tweenerTemplate = world().PrototypeScene().CreateObject("Tweener_Float");
        auto* tweener = tweenerTemplate->AddComponent<Tweener_Float>();
        root = GameObject::Create("WorkerStation");
        // Kept inactive until all the components are wired, so that none of them starts with a
        // missing reference. The root is switched on last and one frame lets it start.
        root->SetActive(false);
        root->transform()->SetParent(farm->transform(), false);
        root->transform()->SetPosition(kStationAt);
        GameObject* triggerObject = Child(root, "Trigger");
        auto* sphere = triggerObject->AddComponent<SphereCollider>();
        sphere->SetRadius(1.5f);
        sphere->SetIsTrigger(true);
        auto* trigger = triggerObject->AddComponent<SimpleTrigger>();
        fill = Child(root, "Ring")->AddComponent<Image>();
        fill->filled = true;
        priceStuff = Child(root, "Price");
        tag = Child(priceStuff, "Tag")->AddComponent<TextMesh>();

        payer = root->AddComponent<MoneyPayer>();
        payer->cashItemInfo = &cashItem;
        station = root->AddComponent<FarmWorkerStation>();
        station->activationTime = price;
        station->_value = worker;
        station->key = "wheat";
        station->unlockLevel = unlockLevel;
        visual = root->AddComponent<StationVisual_Unlockable>();
        visual->fillBar = fill;
        visual->tweener_FloatPrefab = tweener;
        visual->priceStuff = priceStuff;
        visual->priceTag = tag;
        activator = root->AddComponent<FarmWorkerStationActivator>();
        activator->simpleTrigger = trigger;
        activator->station = station;
        activator->stationVisual = visual;
        activator->layer = LayerMask{1u << kPlayer};
        activator->cash = &cashItem;
        activator->moneyPayer = payer;
        // A constant curve gives the same 0.1 s between coins for the whole visit.
        activator->rateCurve = Curve::Constant(0.1f);
        root->SetActive(true);
        Frames(1);
    }

    void Give(int cash) { player->Add("cash", cash); }
    int Cash() const { return player->GetItemAmount("cash"); }
    void DriveOn() {
        player->transform()->SetPosition(kStationAt);
        // Gives physics time to notice the new position and deliver the trigger event before the
        // test goes on.
        Frames(2);
    }
    void DriveOff() {
        player->transform()->SetPosition(kOff);
        Frames(2);
    }
    // Adding 0.5 rounds to the nearest frame, so 0.35 s becomes 21 frames even if the product
    // falls just below 21.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::string Tag() const { return tag->GetText(); }

    InventoryItem_Cash cashItem;
    PlayerInventory* player = nullptr;
    GameObject* root = nullptr;
    GameObject* priceStuff = nullptr;
    Image* fill = nullptr;
    TextMesh* tag = nullptr;
    MoneyPayer* payer = nullptr;
    FarmWorkerStation* station = nullptr;
    StationVisual_Unlockable* visual = nullptr;
    FarmWorkerStationActivator* activator = nullptr;
};

TEST_F(FarmWorkerStationTest, APartlyPaidPriceShowsWhatRemainsAndFillsTheRingByThisVisit) {
    // The key is "FarmWorkerStation" followed by the station's own key, "wheat". With 50 already
    // paid of 120, the tag must read 70.
    Prefs::SetInt("FarmWorkerStationwheat", 50);
    BuildStation(120.0f);
    Seconds(0.6f);  // the tag shows once the availability check has run
    EXPECT_TRUE(priceStuff->ActiveSelf());
    EXPECT_EQ(Tag(), "70");
    Give(20);
    DriveOn();
    Seconds(1.0f);
    EXPECT_EQ(station->PaidMoney(), 70);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(Tag(), "50");
    // The ring measures this run's 20 against the 70 still owed when the station started, not
    // against the full price of 120.
    EXPECT_NEAR(fill->FillAmount(), 20.0f / 70.0f, 1e-4f);
    EXPECT_FALSE(worker->HasActivated);
    DriveOff();
    EXPECT_NEAR(fill->FillAmount(), 20.0f / 70.0f, 1e-4f) << "the ring keeps its fill";

    // Back with more: the visit's sum counts on from what this run has paid.
    Give(100);
    DriveOn();
    Seconds(1.0f);
    EXPECT_EQ(station->PaidMoney(), 120);
    // Only the 50 still owed is taken from the 100.
    EXPECT_EQ(Cash(), 50);
    EXPECT_TRUE(worker->HasActivated);
    EXPECT_FALSE(priceStuff->ActiveSelf());
}

// Three refusals in turn, each with one condition wrong and a fresh entry into the trigger.
TEST_F(FarmWorkerStationTest, NoCashALowLevelOrAnotherTagPaysNothing) {
    BuildStation(120.0f, 2);
    Give(100);
    DriveOn();  // level 1, station opens at 2
    Seconds(1.0f);
    EXPECT_FALSE(activator->IsPaying());
    EXPECT_EQ(Cash(), 100);
    DriveOff();

    // The level is now high enough, so the tag alone has to keep the visitor from paying.
    LevelNumber::SetValue(2);
    player->gameObject()->SetTag("Untagged");
    DriveOn();
    Seconds(1.0f);
    EXPECT_EQ(Cash(), 100);
    DriveOff();

    player->gameObject()->SetTag("Player");
    // The tag is right again and the level is met; the empty purse is the one reason left. The
    // ring is compared too, since a visit without cash must not move it.
    player->Remove("cash", 100);
    const float before = fill->FillAmount();
    DriveOn();
    Seconds(1.0f);
    EXPECT_FALSE(activator->IsPaying());
    EXPECT_EQ(fill->FillAmount(), before);
    EXPECT_EQ(station->PaidMoney(), 0);
}

TEST_F(FarmWorkerStationTest, TheLastCoinSendsTheWorkerStraightToWhatTheFarmNeeds) {
    BuildStation(40.0f);
    SeedAll();
    WaterAll();
    // FramesUntil gives a negative number when the condition is not met in time. The farm has to
    // be watered before the hire, so that harvesting is the work waiting.
    ASSERT_GE(FramesUntil([&] { return FarmStateNow() == S::watered; }), 0);
    Give(60);
    DriveOn();
    ASSERT_GE(FramesUntil([&] { return worker->HasActivated; }, 120), 0);
    // A worker on a fresh farm begins with seeding; this one must read the farm's state when hired
    // and skip to harvesting.
    EXPECT_EQ(StateNow(), harvesting);
    EXPECT_EQ(Cash(), 20);
}

// A fractional price is the whole sum the payer is asked for: it completes, and then the
// station stops asking (it used to stay owed for ever, paying 0 on every visit).
TEST_F(FarmWorkerStationTest, AFractionalPriceCompletesAtItsWholeSum) {
    BuildStation(45.5f);
    // The fraction is dropped from the price. As 45 is no multiple of the 10-coin, the last
    // payment has to be smaller for the sum to come out exactly.
    EXPECT_EQ(station->Price(), 45);
    Give(100);
    DriveOn();
    Seconds(2.0f);
    EXPECT_EQ(station->PaidMoney(), 45);
    EXPECT_EQ(Cash(), 55);
    EXPECT_TRUE(station->HasUnlocked());
    EXPECT_TRUE(worker->HasActivated);
    EXPECT_FALSE(activator->IsPaying());
    EXPECT_FALSE(worker->StationCoroutine().IsRunning());
}

TEST_F(FarmWorkerStationTest, AFullyPaidStationHiresAtStartAndIgnoresVisitors) {
    Prefs::SetInt("FarmWorkerStationwheat", 120);
    BuildStation(120.0f);
    // Hired from the saved sum alone, in the single frame BuildStation runs and with no visitor.
    EXPECT_TRUE(worker->HasActivated);
    EXPECT_EQ(StateNow(), seeding);
    Seconds(0.6f);
    EXPECT_FALSE(priceStuff->ActiveSelf());
    Give(100);
    DriveOn();
    Seconds(1.0f);
    EXPECT_FALSE(activator->IsPaying());
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(station->PaidMoney(), 120);
}

TEST_F(FarmWorkerStationTest, AColliderWithoutABodyOrAnInventoryIsIgnored) {
    BuildStation(120.0f);
    Give(100);
    // Makes a visitor with the right tag and layer at the station but no inventory, with or
    // without a body, so that what it lacks is all that can stop it.
    auto payerLike = [&](const char* name, bool body) {
        GameObject* go = GameObject::Create(name);
        go->SetTag("Player");
        go->SetLayer(kPlayer);
        go->transform()->SetPosition(kStationAt);
        if (body) go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return go->AddComponent<SphereCollider>();
    };
    // Delivered as physics would, whether or not a pair of these would be reported.
    for (SphereCollider* c : {payerLike("Bare", false), payerLike("NoInventory", true)}) {
        activator->OnEnterTrigger(c);
        Seconds(0.3f);
        EXPECT_FALSE(activator->IsPaying());
        activator->OnExitTrigger(c);
        // Switched off so that it plays no part in the checks that follow.
        c->gameObject()->SetActive(false);
    }
    // Both callbacks must also accept a null collider without starting a payment.
    activator->OnEnterTrigger(nullptr);
    activator->OnExitTrigger(nullptr);
    Frames(2);
    EXPECT_EQ(station->PaidMoney(), 0);
    EXPECT_EQ(Cash(), 100);
}

TEST_F(FarmWorkerStationTest, LeavingStopsThePaymentAndKeepsWhatWasPaid) {
    BuildStation(120.0f);
    Give(200);
    DriveOn();
    // Long enough for some coins at one every 0.1 s, but far short of the twelve that the price of
    // 120 takes.
    Seconds(0.35f);
    DriveOff();
    const int paid = station->PaidMoney();
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 120);
    // Whatever has left the purse must be on the station's account, with no coin lost when the
    // visit is cut short.
    EXPECT_EQ(Cash(), 200 - paid);
    Seconds(1.0f);
    EXPECT_EQ(station->PaidMoney(), paid);
    EXPECT_FALSE(worker->StationCoroutine().IsRunning());
    // The part payment is already saved when the vehicle has left, so a later run can go on from
    // it.
    EXPECT_EQ(Prefs::GetInt("FarmWorkerStationwheat"), paid);
}

}  // namespace
}  // namespace furrow
