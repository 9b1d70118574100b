/*
 * Pays for an unlockable by calling its trigger directly with a carrier's collider, and checks
 * what is taken, stored, shown and flown. A payment moves packs from the carrier into an amount
 * kept in Prefs under the unlockable's id, and sends a flying object on its way. When the price is
 * reached the unlocked group opens, and its agents wake once the reveal is reported as over. The
 * tests run a frame after making an unlockable, before they check what it shows or pay into it.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "game/produce/PickupGraphics.h"
#include "game/produce/ResourcePickup.h"
#include "game/unlocking/Unlockable.h"
#include "resources/ResourceFixture.h"

namespace furrow::testing {
namespace {

// An unlockable asking for kind A, with a locked and an unlocked group and an agent among
// its children, and a carrier on a rigid body that stays in its volume. Frames of 1/8 s.
class UnlockableTest : public ResourceTest {
public:
    void SetUp() override {
        ResourceTest::SetUp();
        Scene& prototypes = world().PrototypeScene();
        GameObject* pickup = prototypes.CreateObject("Pickup_A");
        auto* p = pickup->AddComponent<ResourcePickup>();
        GameObject* model = prototypes.CreateObject("Model");
        model->transform()->SetParent(pickup->transform(), false);
        p->graphics = model->AddComponent<PickupGraphics>();
        // Gives kind A its model, which FlyingCount expects to find under each object in flight.
        a.pickupPrefab = p;
        flyer = prototypes.CreateObject("Flyer")->AddComponent<FlyingObject>();
        // Two seconds are 16 frames of 1/8 s, so payments made a few frames apart are in the air
        // together.
        flyer->duration = 2.0f;

        GameObject* vehicle = GameObject::Create("Vehicle");
        vehicle->transform()->SetPosition(Vector3(0, 0, -5));
        vehicle->AddComponent<Rigidbody>();
        body = vehicle->AddComponent<BoxCollider>();
        carrier = vehicle->AddComponent<ResourceManager>();
        // Lets the carrier's first frame, when managers load, pass before a test gives it packs.
        Frames(1);
    }
    // 1/8 has an exact binary form, so the summed frame times do not drift.
    void Eighths(int n) { engine->RunFrames(n, 0.125f); }

    // The object stays inactive until its fields and children are in place, so it wakes complete.
    // Each call uses the id "statue" and so the same stored amount; an earlier unlockable has to
    // go before another is made. With the default pace of 0, calls in successive frames can each
    // pay.
    Unlockable* Make(int price, float ratio, float pace = 0.0f) {
        GameObject* go = GameObject::Create("Statue");
        go->SetActive(false);
        auto* provider = go->AddComponent<IDProvider_String>();
        provider->id = "statue";
        auto* u = go->AddComponent<Unlockable>();
        u->idProvider = provider;
        u->requiredResource = &a;
        u->flyingObjectPrefab = flyer;
        u->price = price;
        u->priceRatioPerPayment = ratio;
        u->timeBetweenPayments = Curve::Constant(pace);
        GameObject* locked = GameObject::Create("Locked");
        locked->transform()->SetParent(go->transform(), false);
        locked->transform()->SetLocalPosition(Vector3(0, 2, 0));
        u->lockedGroup = locked;
        u->requiredCountText = locked->AddComponent<TextMesh>();
        GameObject* open = GameObject::Create("Unlocked");
        open->transform()->SetParent(go->transform(), false);
        u->unlockedGroup = open->AddComponent<Animator>();
        GameObject* agent = GameObject::Create("Chicken");
        agent->transform()->SetParent(open->transform(), false);
        agent->AddComponent<NavMeshAgent>();
        u->PreUnlocked.Add(DelegateKey::Tagged(this, 0), [this] { ++preUnlocked; });
        go->SetActive(true);
        return u;
    }
    // The agent is never assigned in Make: the unlockable collects it from its children.
    GameObject* Agent(Unlockable* u) const { return u->agents.at(0)->gameObject(); }
    int FlyingCount() {
        int n = 0;
        world().ForEachLoadedObject(false, [&](GameObject* go) {
            if (auto* f = go->GetComponent<FlyingObject>(); f && f->Flying()) {
                ++n;
                EXPECT_NE(go->GetComponentInChildren<PickupGraphics>(), nullptr) << "carries the kind's model";
            }
            return true;
        });
        return n;
    }

    FlyingObject* flyer = nullptr;
    BoxCollider* body = nullptr;
    ResourceManager* carrier = nullptr;
    int preUnlocked = 0;
};

// Price 10 at a quarter a portion: five portions of two, each stored and flying to the locked
// group; the last reveals the unlocked group, and its reveal's end wakes the agent.
TEST_F(UnlockableTest, PortionsAreTakenStoredAndFlownUntilThePriceIsReachedThenItReveals) {
    carrier->AddResource(&a, 7);
    Unlockable* u = Make(10, 0.25f);
    Frames(1);
    EXPECT_FALSE(Agent(u)->ActiveSelf());
    EXPECT_FALSE(u->unlockedGroup->gameObject()->ActiveSelf());
    EXPECT_EQ(u->requiredCountText->GetText(), "10");
    std::vector<int> paid;
    for (int i = 0; i < 4; ++i) {
        u->OnUnlockTrigger(body);
        // Read before the frame runs, so the payment itself must have stored the amount.
        paid.push_back(Prefs::GetInt("unlockable_statue"));
        Eighths(1);
    }
    // A quarter of 10 is 2.5, paid as 2. The carrier's 7 go as 2, 2, 2 and then the 1 that is
    // left.
    EXPECT_EQ(paid, (std::vector<int>{2, 4, 6, 7})) << "never more than the carrier holds";
    EXPECT_EQ(carrier->GetResourceCount(&a), 0);
    // Only half a second has passed since the first payment, so none of the four has landed.
    EXPECT_EQ(FlyingCount(), 4);
    EXPECT_EQ(u->requiredCountText->GetText(), "3");
    EXPECT_EQ(u->paidCount, 4);
    u->OnUnlockTrigger(body);
    EXPECT_EQ(u->paidCount, 0) << "an empty carrier ends the run";

    carrier->AddResource(&a, 5);
    u->OnUnlockTrigger(body);
    // The first of these two payments brings 7 to 9; the second takes just the 1 still owed, so 2
    // of the 5 stay with the carrier.
    u->OnUnlockTrigger(body);
    EXPECT_EQ(u->PaidPrice(), 10);
    EXPECT_EQ(carrier->GetResourceCount(&a), 2);
    EXPECT_TRUE(u->IsUnlocked());
    EXPECT_FALSE(u->lockedGroup->ActiveSelf());
    EXPECT_TRUE(u->unlockedGroup->gameObject()->ActiveSelf());
    EXPECT_EQ(preUnlocked, 1);
    EXPECT_FALSE(Agent(u)->ActiveSelf()) << "the agents wait for the reveal's end";
    // Called by hand in place of the reveal reaching its end.
    u->InvokeUnlocked();
    EXPECT_TRUE(Agent(u)->ActiveSelf());
    u->OnUnlockTrigger(body);
    EXPECT_EQ(carrier->GetResourceCount(&a), 2);
    // 17 frames are 2.125 s, just longer than the flight of the last objects sent.
    Eighths(17);
    EXPECT_EQ(FlyingCount(), 0);
}

TEST_F(UnlockableTest, APaidAmountIsKeptAcrossStartsAndAPaidOneShowsOpenWithoutAReveal) {
    // Set before the unlockable exists, as an earlier run would have left it: 10 - 4 leaves 6 to
    // show.
    Prefs::SetInt("unlockable_statue", 4);
    Unlockable* u = Make(10, 0.0f);
    Frames(1);
    EXPECT_EQ(u->requiredCountText->GetText(), "6");
    carrier->AddResource(&a, 1);
    u->OnUnlockTrigger(body);
    EXPECT_EQ(Prefs::GetInt("unlockable_statue"), 5) << "a ratio of 0 pays one at a time";
    // The first one has to go, since the next is made under the same id.
    Destroy(u->gameObject());
    Frames(1);

    Prefs::SetInt("unlockable_statue", 10);
    Unlockable* paid = Make(10, 0.1f);
    Frames(1);
    EXPECT_TRUE(paid->unlockedGroup->gameObject()->ActiveSelf());
    EXPECT_FALSE(paid->lockedGroup->ActiveSelf());
    EXPECT_TRUE(Agent(paid)->ActiveSelf());
    // Opening from a stored amount skips the reveal, so PreUnlocked is not raised and the agent is
    // awake without InvokeUnlocked.
    EXPECT_EQ(preUnlocked, 0);
}

TEST_F(UnlockableTest, PaceWholePaymentsAndWhoMayPay) {
    Unlockable* u = Make(10, 0.2f, /*pace=*/0.45f);
    Frames(1);
    carrier->AddResource(&a, 7);
    // Every frame in the volume: one portion per half second.
    for (int i = 0; i < 9; ++i) {
        // 0.45 s is 3.6 frames, so a payment waits for the fourth frame after the last one. Of the
        // nine calls those at 0, 4 and 8 pay, 2 each, which makes 6 and leaves the carrier 1.
        u->OnUnlockTrigger(body);
        Eighths(1);
    }
    EXPECT_EQ(u->PaidPrice(), 6);

    // This setting is static and shared by all unlockables, so it must be switched back below or
    // later tests would run with it off.
    Unlockable::SetPartialPaymentAllowed(false);
    // Lets the pace run out, so that the refusal can only come from the payment rule.
    Eighths(4);
    u->OnUnlockTrigger(body);
    EXPECT_EQ(u->PaidPrice(), 6) << "1 held of 4 needed pays nothing without partial payment";
    carrier->AddResource(&a, 3);
    // The carrier now holds the 4 still owed, so it may pay, but still one portion of 2. No frame
    // has passed since the refusal, so a refused call does not start a new wait.
    u->OnUnlockTrigger(body);
    EXPECT_EQ(u->PaidPrice(), 8);
    Unlockable::SetPartialPaymentAllowed(true);

    Eighths(4);
    // The carrier still has 2 and the pace has run out, so only the sensor flag stands in the way
    // of a payment.
    body->SetIsTrigger(true);
    u->OnUnlockTrigger(body);
    GameObject* loose = GameObject::Create("Loose");
    auto* looseCollider = loose->AddComponent<BoxCollider>();
    loose->AddComponent<ResourceManager>()->AddResource(&a, 5);
    u->OnUnlockTrigger(looseCollider);
    EXPECT_EQ(u->PaidPrice(), 8) << "neither a sensor nor a collider without a body pays";
}

}  // namespace
}  // namespace furrow::testing
