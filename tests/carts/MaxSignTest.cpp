// The "max" badge over a full vehicle: once per full load, again 15 s after it ends while the
// load stays full.
#include "carts/CartFixture.h"
#include "game/core/ComponentExtentions.h"
#include "game/unlocking/MaxSign.h"
#include "game/unlocking/MaxSignHandler.h"

namespace furrow {
namespace {

class MaxSignTest : public testing::CartTest {
public:
    static constexpr float kClip = 1.0f;

    void SetUp() override {
        CartTest::SetUp();
        pop.SetName("MaxSign_Pop");
        pop.length = kClip;
        pop.events.push_back({kClip, "OnMaxAnimDone", {}});
        GameObject* go = Proto("MaxSign");
        auto* animation = go->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->clip = &pop;
        prefab = go->AddComponent<MaxSign>();
        prefab->maxAnimation = animation;
        prefab->speed = 10.0f;
        prefab->rotation = Vector3(52.0f, 0.0f, 0.0f);

        vehicle = GameObject::Create("Vehicle");
        GameObject* anchor = GameObject::Create("Anchor");
        anchor->SetActive(false);
        anchor->transform()->SetParent(vehicle->transform(), false);
        anchor->transform()->SetLocalPosition(Vector3(0.0f, 3.0f, 0.0f));
        handler = anchor->AddComponent<MaxSignHandler>();
        handler->disableOnParentDisable = false;
        handler->maxSignPrefab = prefab;
        anchor->SetActive(true);
        Frames(1);
    }
    // Signs out of the pool right now.
    int Shown() {
        int n = 0;
        world().ForEachLoadedObject(true, [&](GameObject* go) {
            if (go->GetComponent<MaxSign>() && go->ActiveSelf()) ++n;
            return true;
        });
        return n;
    }

    AnimationClip pop;
    MaxSign* prefab = nullptr;
    GameObject* vehicle = nullptr;
    MaxSignHandler* handler = nullptr;
};

TEST_F(MaxSignTest, OncePerFullLoadAndAgainFifteenSecondsAfterItEnds) {
    EXPECT_EQ(Shown(), 0);
    PlayerResourceCount::SetValue(20);
    ASSERT_EQ(Shown(), 1);
    MaxSign* sign = handler->MaxObject();
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->FollowTarget());
    EXPECT_EQ(sign->Target(), handler->transform());
    PlayerResourceCount::SetValue(21);  // still full, notified again: no second sign
    EXPECT_EQ(Shown(), 1);

    // It glides after the vehicle.
    vehicle->transform()->SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    Seconds(0.5f);
    EXPECT_GT(sign->transform()->Position().x, 3.0f);
    EXPECT_NEAR(sign->transform()->EulerAngles().x, 52.0f, 0.01f);

    Seconds(kClip);  // the clip's last event ends it
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(handler->MaxObject(), nullptr);
    Seconds(MaxSignHandler::kRepeatDelay - 1.0f);
    EXPECT_EQ(Shown(), 0);
    Seconds(1.1f);
    EXPECT_EQ(Shown(), 1) << "still full 15 s later";

    // Not full when the 15 s are up: nothing; full again: at once.
    Seconds(kClip + 0.1f);
    PlayerResourceCount::SetValue(10);
    Seconds(MaxSignHandler::kRepeatDelay + 1.0f);
    EXPECT_EQ(Shown(), 0);
    PlayerResourceCount::SetValue(20);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(MaxSignTest, DipsInTheLoadLeaveOneWaitingRepetition) {
    PlayerResourceCount::SetValue(20);
    size_t most = 0;
    for (int second = 0; second < 300; ++second) {
        // Dips while the sign waits its 15 s; each refill shows a sign at once.
        if (second % 5 == 2) PlayerResourceCount::SetValue(19);
        if (second % 5 == 3) PlayerResourceCount::SetValue(20);
        Seconds(1.0f);
        most = std::max(most, ComponentExtentions::PendingCount(handler));
        ASSERT_LE(Shown(), 1);
    }
    EXPECT_EQ(most, 1u);
}

}  // namespace
}  // namespace furrow
