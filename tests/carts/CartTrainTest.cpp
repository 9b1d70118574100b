// The train follows what the inventory holds, hangs each cart on the one before, rolls the
// wheels, and flashes while the player's load is full.
#include <initializer_list>
#include <set>

#include "carts/CartFixture.h"
#include "game/core/ComponentExtentions.h"
#include "game/core/Pool.h"
#include "game/produce/PlayerCartManager.h"
#include "game/produce/WorkerCartManager.h"
#include "game/vehicle/CameraFollow.h"

namespace furrow {
namespace {

class CartTrainTest : public testing::CartTest {};

void Set(Tamarind::Inventory::Inventory* inv, const std::string& item, int amount) {
    inv->Add(item, amount - inv->GetItemAmount(item));
}

TEST_F(CartTrainTest, OneCartPerTenValidItemsUpToFiveInValidItemsOrder) {
    BuildTrain<WorkerCartManager>();
    struct Case {
        int wheat, corn, cash;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {9, 0, 0, {}},
        {10, 0, 0, {"wheat"}},
        {57, 0, 0, {"wheat", "wheat", "wheat", "wheat", "wheat"}},
        {200, 0, 0, {"wheat", "wheat", "wheat", "wheat", "wheat"}},
        {12, 25, 0, {"wheat", "corn", "corn"}},
        {0, 25, 0, {"corn", "corn"}},  // a kind held 0 is not shown
        {0, 9, 500, {}},               // cash in the same inventory makes no cart
        {3, 8, 0, {"wheat"}},          // kinds add up; the first one held shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.kinds));
        Set(inventory, "wheat", c.wheat);
        Set(inventory, "corn", c.corn);
        Set(inventory, "cash", c.cash);
        EXPECT_EQ(Kinds(), c.kinds);
    }
}

TEST_F(CartTrainTest, ShrinkingHidesTheLastCartsAndKeepsTheFirst) {
    BuildTrain<WorkerCartManager>();
    Set(inventory, "wheat", 40);
    ASSERT_EQ(CartCount(), 4);
    std::vector<Cart*> before;
    for (const auto& c : manager->Carts()) before.push_back(c.Get());
    Seconds(0.5f);

    Set(inventory, "wheat", 12);
    ASSERT_EQ(CartCount(), 1);
    EXPECT_EQ(CartAt(0), before[0]);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(before[i]->cartAnimation->IsPlaying("Cart_Hide"));
        EXPECT_TRUE(before[i]->gameObject()->ActiveSelf()) << "still hiding";
    }
    Seconds(kHideTime + 0.1f);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(before[i]->gameObject()->ActiveSelf());
        EXPECT_EQ(before[i]->Graphics(), nullptr) << "its model went back too";
    }
    // Growing again takes carts back from the pool, which made the longest train with the
    // level and makes no more now.
    const int made = Pool::GetPool(manager->cartPrefab.Get())->MadeCount();
    Set(inventory, "corn", 30);
    ASSERT_EQ(CartCount(), 4);
    EXPECT_EQ(Pool::GetPool(manager->cartPrefab.Get())->MadeCount(), made);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"wheat", "corn", "corn", "corn"}));
}

TEST_F(CartTrainTest, EachCartHangsOnTheOneBeforeAtTheTrainsConnectPoints) {
    struct Case {
        const char* name;
        float height;
    };
    for (const Case& c : {Case{"player", 1.29f}, Case{"worker", 2.3f}}) {
        SCOPED_TRACE(c.name);
        if (c.height < 2.0f)
            BuildTrain<PlayerCartManager>();
        else
            BuildTrain<WorkerCartManager>();
        Set(inventory, "wheat", 30);
        ASSERT_EQ(CartCount(), 3);
        for (int i = 0; i < 3; ++i) {
            ConfigurableJoint* joint = CartAt(i)->Joint();
            EXPECT_EQ(joint->ConnectedBody(), i == 0 ? towBody : CartAt(i - 1)->Rigidbody());
            EXPECT_EQ(joint->ConnectedAnchor(), Vector3(0.0f, c.height, i == 0 ? -1.3f : -2.25f));
            EXPECT_TRUE(joint->IsActive());
            EXPECT_EQ(CartAt(i)->transform()->LocalScale(), Vector3(1.0f));
        }
        // Placed one template offset behind the cart before, facing the same way.
        EXPECT_NEAR(Distance(CartAt(2)->transform()->Position(),
                             CartAt(1)->transform()->TransformPoint(Vector3(0, 0, -2.25f))),
                    0.0f, 1e-3f);
        TearDown();
        SetUp();
    }
}

TEST_F(CartTrainTest, WheelsRollWithTheSpeedAlsoOnCartsBackFromThePool) {
    BuildTrain<WorkerCartManager>();
    Set(inventory, "wheat", 20);
    Set(inventory, "wheat", 10);  // one cart hides and goes back to the pool ...
    Seconds(kHideTime + 0.1f);
    Set(inventory, "wheat", 20);  // ... and comes back
    ASSERT_EQ(CartCount(), 2);
    manager->RollCartsTires(3.0f, Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 1, 0));
    for (const auto& c : manager->Carts()) {
        ASSERT_EQ(c->TireManagers().size(), 2u);
        for (const auto& tire : c->TireManagers())
            EXPECT_EQ(tire->Spinner()->Rotation(), Vector3(300.0f, 0, 0));
    }
    auto* tire = static_cast<TireManager_Cart*>(CartAt(0)->TireManagers()[0].Get());
    EXPECT_EQ(tire->GetCart(), CartAt(0));
}

TEST_F(CartTrainTest, TheFlashRepeatsWhileTheLoadIsFullAndStopsWhenItIsNot) {
    BuildTrain<PlayerCartManager>();
    Set(inventory, "wheat", 20);
    Seconds(0.1f);
    ASSERT_EQ(CartCount(), 2);
    EXPECT_FALSE(Flashing(CartAt(0)));  // 20 items but the load (the count) is not full
    PlayerResourceCount::SetValue(20);
    for (const auto& c : manager->Carts()) EXPECT_TRUE(Flashing(c.Get()));
    Seconds(kFlashTime + 0.1f);
    EXPECT_FALSE(Flashing(CartAt(0)));  // the pause between flashes
    Seconds(Cart::kFlashRepeatDelay);
    EXPECT_TRUE(Flashing(CartAt(0)));

    // Mid-flash the load drops: the flash goes at once, and no repetition comes.
    PlayerResourceCount::SetValue(19);
    EXPECT_FALSE(Flashing(CartAt(0)));
    EXPECT_FALSE(CartAt(0)->HasCartEffectPlayed());
    for (int i = 0; i < 10 * 60; ++i) {
        Frames(1);
        ASSERT_FALSE(Flashing(CartAt(0))) << "frame " << i;
    }
    // Full again: it flashes again, even though its last flash was cut short.
    PlayerResourceCount::SetValue(20);
    EXPECT_TRUE(Flashing(CartAt(0)));

    // A cart added to a full train flashes from its first frame on.
    Set(inventory, "corn", 10);
    ASSERT_EQ(CartCount(), 3);
    Frames(2);
    EXPECT_TRUE(Flashing(CartAt(2)));
}

TEST_F(CartTrainTest, DelayedCallsStayBoundedOverALongFullLoadRun) {
    BuildTrain<PlayerCartManager>();
    Set(inventory, "wheat", 50);
    PlayerResourceCount::SetValue(20);
    ASSERT_EQ(CartCount(), 5);
    size_t most = 0;
    // Ten minutes full, with the load dipping and filling again within a second every 7 s.
    for (int second = 0; second < 600; ++second) {
        if (second % 7 == 3) PlayerResourceCount::SetValue(19);
        if (second % 7 == 4) PlayerResourceCount::SetValue(20);
        for (int f = 0; f < 60; f += 6) {
            Frames(6);
            most = std::max(most, ComponentExtentions::PendingCount());
        }
    }
    // At most one waiting repetition per cart.
    EXPECT_LE(most, 5u);
}

TEST_F(CartTrainTest, ThePlayersTrainRetweensTheCameraZoomToTheCartCount) {
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    auto* train = BuildTrain<PlayerCartManager>();
    train->tweener_FloatPrefab = floatTweener;
    train->cartZoomDiff = Curve::Linear(0.0f, 1.0f, 5.0f, 0.5f);
    Set(inventory, "wheat", 50);
    EXPECT_FLOAT_EQ(follow->Zoom(), 1.0f) << "a tween, not a jump";
    Seconds(PlayerCartManager::kZoomTime / 2);
    const float midway = follow->Zoom();
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.5f);
    Set(inventory, "wheat", 10);  // from where it got to, toward 0.9
    Frames(1);
    EXPECT_NEAR(follow->Zoom(), midway, 0.05f);
    Seconds(PlayerCartManager::kZoomTime + 0.1f);
    EXPECT_FLOAT_EQ(follow->Zoom(), 0.9f);
    EXPECT_EQ(train->ZoomTween(), nullptr);
}

}  // namespace
}  // namespace furrow
