/*
 * Checks how instances are made, handed out, returned and dropped by Pool, using a small poolable
 * component. A template in the prototype scene identifies its pool: the first Get or PreLoad
 * creates that pool in the active scene and fills it with a batch. Deactivating an instance queues
 * it at once, but moving it back under the pool object waits for the next frame, so several tests
 * look at the state on both sides of a Frames(1). The remaining tests cover what can upset this
 * cycle: hidden or destroyed parents, inactive templates, empty batches, scene changes and
 * one-time pools.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/FieldTraits.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/core/Pool.h"
#include "game/core/PooledMonobehaviour.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

// Counts its ObjectInitiated calls, so a test can tell that an instance was initiated exactly once
// by the time it is handed out.
class Coin : public PooledMonobehaviour {
public:
    int initiated = 0;
    void ObjectInitiated() override { ++initiated; }
};

class PoolTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        // SetUp runs before each test, but the type registration outlives a single test. The
        // static flag keeps "Test.Coin" from being registered twice in one process.
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterComponent<Coin>("Test.Coin").Inherit<PooledMonobehaviour>();
        }
        // Pools are reached through static functions, so they are initialised afresh here before a
        // test makes its first template. The PoolCount checks depend on starting from none.
        Pool::InitPool();
        LoadScenes({{"level", [](Scene&) {}}, {"next", [](Scene&) {}}});
    }

    // Builds a template outside the playable scenes. The size and active state have to be set
    // before the first Get or PreLoad, since that is when the pool makes its batch from them.
    Coin* Template(const std::string& name, int size, bool active = true) {
        GameObject* go = world().PrototypeScene().CreateObject(name);
        auto* coin = go->AddComponent<Coin>();
        coin->initialPoolSize = size;
        go->SetActive(active);
        return coin;
    }

    // Every live instance of a template, sorted by name.
    std::vector<std::string> Instances(const std::string& templateName) {
        std::vector<std::string> names;
        const std::string prefix = templateName + "(Clone)";
        // Instances waiting in a pool are inactive, and the tests count them too, so the walk asks
        // for inactive objects as well. Returning true keeps the walk going.
        world().ForEachLoadedObject(true, [&](GameObject* go) {
            // Searching backwards from position 0 can match only at the start of the name.
            // "Coin(Clone) 2" passes for the template "Coin", while "Coin" itself and "Pool-Coin"
            // do not.
            if (go->Name().rfind(prefix, 0) == 0) names.push_back(go->Name());
            return true;
        });
        std::sort(names.begin(), names.end());
        return names;
    }

    Pool* PoolOf(Coin* prefab) { return Pool::GetPool(prefab); }
    GameObject* Holder() { return GameObject::Create("Holder"); }
};

TEST_F(PoolTest, FirstGetMakesANamedPoolWithANumberedBatchAndHandsOutTheFirst) {
    Coin* prefab = Template("Coin", 3);
    Coin* coin = prefab->Get<Coin>();

    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->gameObject()->Name(), "Coin(Clone) 0");
    EXPECT_TRUE(coin->gameObject()->ActiveSelf());
    EXPECT_EQ(coin->initiated, 1);
    GameObject* poolObject = world().Find("Pool-Coin");
    ASSERT_NE(poolObject, nullptr);
    EXPECT_EQ(poolObject->GetScene(), world().ActiveScene());
    EXPECT_EQ(Instances("Coin"),
              (std::vector<std::string>{"Coin(Clone) 0", "Coin(Clone) 1", "Coin(Clone) 2"}));
    // The batch of 3 less the one handed out leaves 2 waiting.
    EXPECT_EQ(PoolOf(prefab)->AvailableCount(), 2u);
}

TEST_F(PoolTest, ADryPoolAddsAnotherBatchNumberedFromZero) {
    Coin* prefab = Template("Coin", 3);
    std::vector<std::string> handedOut;
    // The first three calls empty the batch, and the fourth makes three more. That gives 6
    // instances with 4 in use and 2 waiting, and it means names repeat: numbers restart in each
    // batch, so a name does not identify an instance.
    for (int i = 0; i < 4; ++i) handedOut.push_back(prefab->Get<Coin>()->gameObject()->Name());

    EXPECT_EQ(handedOut, (std::vector<std::string>{"Coin(Clone) 0", "Coin(Clone) 1",
                                                   "Coin(Clone) 2", "Coin(Clone) 0"}));
    EXPECT_EQ(Instances("Coin").size(), 6u);
    EXPECT_EQ(PoolOf(prefab)->AvailableCount(), 2u);
}

TEST_F(PoolTest, PreLoadFillsANewPoolOnly) {
    Coin* prefab = Template("Coin", 1);
    // The argument overrides the initialPoolSize of 1. The next two calls find an existing pool
    // and add nothing, so the count stays at 5 rather than growing to 14 or more.
    prefab->PreLoad(5);
    prefab->PreLoad(9);
    prefab->PreLoad();
    EXPECT_EQ(PoolOf(prefab)->AvailableCount(), 5u);
    EXPECT_EQ(Pool::PoolCount(), 1u);
}

TEST_F(PoolTest, DeactivatedInstancesQueueAtTheBackAndAreGatheredNextFrame) {
    Coin* prefab = Template("Coin", 2);
    GameObject* holder = Holder();
    Coin* a = prefab->Get<Coin>(holder->transform());
    Coin* b = prefab->Get<Coin>(holder->transform());
    // Lets a frame pass so that nothing still pending from making the batch can be mistaken for
    // the gathering tested below.
    Frames(1);

    // Returned in the opposite order from which they were taken, so the two Get calls at the end
    // can tell a queue from a stack: b went in first and must come out first.
    b->gameObject()->SetActive(false);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(PoolOf(prefab)->AvailableCount(), 2u);
    EXPECT_EQ(a->transform()->Parent(), holder->transform()) << "gathered only a frame later";
    Frames(1);
    Transform* poolTransform = world().Find("Pool-Coin")->transform();
    EXPECT_EQ(a->transform()->Parent(), poolTransform);
    EXPECT_EQ(b->transform()->Parent(), poolTransform);

    EXPECT_EQ(prefab->Get<Coin>(), b);
    EXPECT_EQ(prefab->Get<Coin>(), a);
}

TEST_F(PoolTest, AnInstanceTakenAgainInTheSameFrameIsNotGathered) {
    Coin* prefab = Template("Coin", 1);
    GameObject* holder = Holder();
    Coin* coin = prefab->Get<Coin>(holder->transform());
    Frames(1);

    coin->gameObject()->SetActive(false);
    // This Get names no parent, so the coin stays where it was, under the holder. The gathering
    // already scheduled by the deactivation must notice that the coin is active again and leave it
    // alone.
    EXPECT_EQ(prefab->Get<Coin>(), coin);
    Frames(1);
    EXPECT_EQ(coin->transform()->Parent(), holder->transform());
    EXPECT_TRUE(coin->gameObject()->ActiveInHierarchy());
}

TEST_F(PoolTest, AnInstanceTakenAgainAndHiddenWithItsHolderStaysWithItsHolder) {
    // An instance that stays on under a hidden parent is in use, not returned: gathering it
    // would pull it out of the hidden panel for good.
    Coin* prefab = Template("Coin", 1);
    prefab->SetDisableOnParentDisable(false);
    GameObject* holder = Holder();
    Coin* coin = prefab->Get<Coin>(holder->transform());
    Frames(1);

    coin->gameObject()->SetActive(false);
    ASSERT_EQ(prefab->Get<Coin>(holder->transform()), coin);
    // The coin is now active itself but inactive in the hierarchy. A gathering that tested the
    // hierarchy state would take it for a returned instance; only its own active flag tells the
    // two apart.
    holder->SetActive(false);
    Frames(1);
    EXPECT_EQ(coin->transform()->Parent(), holder->transform());
    EXPECT_TRUE(coin->gameObject()->ActiveSelf());
}

TEST_F(PoolTest, ParentDeactivationReturnsOnlyInstancesThatFollowTheirParent) {
    struct Case {
        bool disableOnParentDisable;
        bool returned;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.disableOnParentDisable ? "follows its parent" : "stays on");
        // Both cases use a template named "Coin", so the second one starts again with no pools.
        Pool::InitPool();
        Coin* prefab = Template("Coin", 1);
        prefab->SetDisableOnParentDisable(c.disableOnParentDisable);
        GameObject* holder = Holder();
        Coin* coin = prefab->Get<Coin>(holder->transform());
        Pool* pool = PoolOf(prefab);

        holder->SetActive(false);
        // No frame is run after hiding the holder: a following instance must switch itself off and
        // queue within that same call.
        EXPECT_EQ(coin->gameObject()->ActiveSelf(), !c.returned);
        EXPECT_EQ(pool->AvailableCount(), c.returned ? 1u : 0u);
        // A returned coin is the next one out. If it stayed in use, the pool is empty and has to
        // make a different instance.
        EXPECT_EQ(prefab->Get<Coin>() == coin, c.returned);
    }
}

TEST_F(PoolTest, TemplatesThatCannotReturnOnCreationStillRecycle) {
    // An inactive template yields instances that never run a disable hook while being made;
    // an initialPoolSize of 0 gives refills of nothing.
    struct Case {
        const char* name;
        int size;
        bool active;
    };
    for (const Case& c :
         {Case{"inactive template", 1, false}, Case{"initialPoolSize 0", 0, true}}) {
        SCOPED_TRACE(c.name);
        Pool::InitPool();
        // The size is part of the name, giving "Coin1" and "Coin0". Objects left from the first
        // case therefore do not count towards Instances(name) in the second.
        const std::string name = std::string("Coin") + std::to_string(c.size);
        Coin* prefab = Template(name, c.size, c.active);

        Coin* first = prefab->Get<Coin>();
        // With a size of 1 or 0 the pool is empty again here, so this call has to produce a second
        // instance rather than return null or the first one.
        Coin* second = prefab->Get<Coin>();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        EXPECT_TRUE(first->gameObject()->ActiveInHierarchy());

        first->gameObject()->SetActive(false);
        EXPECT_EQ(prefab->Get<Coin>(), first);
        // Taking the first instance again made no new object, so the total is still the two made
        // above.
        EXPECT_EQ(Instances(name).size(), 2u);
    }
}

TEST_F(PoolTest, InstancesDestroyedWithTheirParentAreNeverHandedOut) {
    Coin* prefab = Template("Coin", 1);
    GameObject* holder = Holder();
    // A Ref rather than a plain pointer, because it reads as false once its object is destroyed
    // and can still be tested afterwards.
    Ref<Coin> doomed = prefab->Get<Coin>(holder->transform());
    Destroy(holder);
    Frames(1);
    ASSERT_FALSE(doomed);

    // The pool must hand out a live object here even though the one instance it made was destroyed
    // without being returned by its user.
    Coin* next = prefab->Get<Coin>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsAlive());
}

TEST_F(PoolTest, GetUnderAParentKeepsOrSetsLocalPlacement) {
    Coin* prefab = Template("Coin", 3);
    prefab->transform()->SetLocalPosition(Vector3(7.0f));
    GameObject* holder = Holder();
    holder->transform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    Transform* parent = holder->transform();

    // With false the template's local position is kept and applied relative to the new parent:
    // local x 7 under a holder at x 5 puts the coin at world x 12. With true, below, the local
    // position becomes zero.
    Coin* kept = prefab->Get<Coin>(parent, false);
    EXPECT_EQ(kept->transform()->Parent(), parent);
    EXPECT_EQ(kept->transform()->LocalPosition(), Vector3(7.0f));

    Coin* reset = prefab->Get<Coin>(parent, true);
    EXPECT_EQ(reset->transform()->LocalPosition(), Vector3(0.0f));
    EXPECT_TRUE(reset->gameObject()->ActiveSelf());

    const Quaternion turn = FromEuler(0.0f, 90.0f, 0.0f);
    // The last argument is the active state on hand-out, so this coin arrives placed but still
    // switched off.
    Coin* placed = prefab->Get<Coin>(parent, Vector3(1.0f, 2.0f, 3.0f), turn, false);
    EXPECT_EQ(placed->transform()->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(placed->transform()->LocalRotation(), turn);
    EXPECT_FALSE(placed->gameObject()->ActiveSelf());
}

TEST_F(PoolTest, AfterASceneChangeTheStalePoolIsReplacedInTheNewScene) {
    Coin* prefab = Template("Coin", 1);
    prefab->Get<Coin>();
    world().LoadScene(1);
    // The scene change is completed by running a frame. The old pool object goes with its scene,
    // while the template stays in the prototype scene and can still be used as the key.
    Frames(1);
    ASSERT_EQ(world().ActiveScene()->Name(), "next");

    Coin* coin = prefab->Get<Coin>();
    ASSERT_NE(coin, nullptr);
    GameObject* poolObject = world().Find("Pool-Coin");
    ASSERT_NE(poolObject, nullptr);
    EXPECT_EQ(poolObject->GetScene(), world().ActiveScene());
    EXPECT_EQ(coin->gameObject()->GetScene(), world().ActiveScene());
    // A count of 1 shows that the new pool took the place of the stale entry instead of being
    // added beside it.
    EXPECT_EQ(Pool::PoolCount(), 1u);
}

TEST_F(PoolTest, APoolableNoPoolMadeCanBeDeactivated) {
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<Coin>();
    // Capturing starts after the component is set up, so only messages from the deactivation can
    // appear. The coin has no pool to return to, and that must pass silently.
    log::Capture capture;
    loose->SetActive(false);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PoolTest, CleanPoolRemovesEveryOneTimeUsePool) {
    Coin* spark = Template("Spark", 2);
    // Two one-time pools are set up beside a normal one, so a clean-up that stops after its first
    // removal, or skips an entry while removing, fails the checks.
    Coin* smoke = Template("Smoke", 1);
    Coin* coin = Template("Coin", 1);
    spark->OneTimeUse = true;
    smoke->OneTimeUse = true;
    Ref<Coin> sparkInUse = spark->Get<Coin>();
    smoke->PreLoad();
    coin->PreLoad();
    Frames(1);

    log::Capture capture;
    Pool::CleanPool();
    EXPECT_EQ(capture.Count(log::Channel::Game, "Cleaning : Spark"), 1);
    EXPECT_EQ(capture.Count(log::Channel::Game, "Cleaning : Smoke"), 1);
    EXPECT_FALSE(capture.Contains("Coin"));
    EXPECT_EQ(Pool::PoolCount(), 1u);
    // Destroyed objects are gone only after a frame has run, so the searches by name come after
    // it.
    Frames(1);
    EXPECT_EQ(world().Find("Pool-Spark"), nullptr);
    EXPECT_EQ(world().Find("Pool-Smoke"), nullptr);
    EXPECT_NE(world().Find("Pool-Coin"), nullptr);
    // Spark began with two instances. Number 1 was waiting and went with its pool; number 0 was
    // handed out and survives without one.
    EXPECT_EQ(Instances("Spark"), (std::vector<std::string>{"Spark(Clone) 0"}))
        << "the one in use stays";
    EXPECT_TRUE(sparkInUse);
}

}  // namespace
}  // namespace furrow
