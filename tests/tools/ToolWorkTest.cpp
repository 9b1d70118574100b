/*
 * Checks what a tool does tick by tick: how many plants it works, what an interrupted step leaves,
 * how its routine repeats, and what effects and allocations it causes. No selector is involved, so
 * the tests change tools themselves through SetEquippedTool. The first tick runs inside that call,
 * later ones come from stepping frames, and a direct call to Work adds one without moving time.
 * Handlers and tool settings therefore have to be in place before the equip.
 */
#include <initializer_list>

#include "engine/render/ParticleSystem.h"
#include "game/core/Pool.h"
#include "game/core/PooledParticleSystem.h"
#include "support/AllocationCounter.h"
#include "tools/ToolFixture.h"

namespace furrow {
namespace {

// Tools driven by a bare manager, as a farm worker drives them.
class ToolWorkTest : public testing::ToolTest {
public:
    void SetUp() override {
        ToolTest::SetUp();
        Pool::InitPool();
        GameObject* go = GameObject::Create("Worker");
        worker = go->AddComponent<ToolManager>();
        workerSeeder = MakeTool<Tool_Seeder>(go, "Seeder", seederKind, 8);
        CapsuleAt(workerSeeder->gameObject(), workerSeeder);
        workerWaterer = MakeTool<Tool_Waterer>(go, "Waterer", watererKind, 128);
        workerWaterer->sphereCastPos = workerWaterer->transform();
        workerHarvester = MakeTool<Tool_Harvester>(go, "Harvester", harvesterKind, 16);
        CapsuleAt(workerHarvester->gameObject(), workerHarvester);
        workerHarvester->damage = 1;
        // The worker is already active, so its tools have to be switched off by hand; equipping
        // then turns one on.
        for (Tool* t : std::initializer_list<Tool*>{workerSeeder, workerWaterer, workerHarvester})
            t->gameObject()->SetActive(false);
    }
    int TotalHealth() const {
        // With a damage of 1, the drop between two sums is the number of hits.
        int sum = 0;
        for (Plant* p : Plants()) sum += p->Health();
        return sum;
    }

    ToolManager* worker = nullptr;
    Tool_Seeder* workerSeeder = nullptr;
    Tool_Waterer* workerWaterer = nullptr;
    Tool_Harvester* workerHarvester = nullptr;
};

TEST_F(ToolWorkTest, OneTickWorksAtMostTheBufferAndOnlyPlantsInReach) {
    StartToolFarm({6, 6});
    worker->SetEquippedTool(workerSeeder);
    EXPECT_EQ(Count(&Plant::IsSeeded), 8);  // 12 in reach, a buffer of 8
    EXPECT_EQ(workerSeeder->Owner(), worker);
    // The query lists colliders in creation order, so a tool standing still keeps finding
    // the same, already worked, first eight.
    Frames(kIntervalFrames + 2);
    EXPECT_EQ(Count(&Plant::IsSeeded), 8);

    worker->SetEquippedTool(nullptr);
    EXPECT_FALSE(workerSeeder->gameObject()->ActiveSelf());
    EXPECT_FALSE(worker->IsToolEquipped());

    // Out of reach: the query finds nothing, so nothing is watered.
    workerWaterer->transform()->SetPosition(Vector3(1000.0f, 0.0f, 0.0f));
    worker->SetEquippedTool(workerWaterer);
    // Eight plants are seeded and would take water, so a total of zero means that none was
    // reached.
    EXPECT_EQ(TotalHealth(), 0);
}

TEST_F(ToolWorkTest, AShorterResultWorksOnlyItsOwnEntries) {
    StartToolFarm({10}, false, 1000);
    SeedAll();
    WaterAll();
    // Ninety frames let the auto-watering run out, so that the harvester's hits are the only
    // change in health after this.
    Frames(3 * kIntervalFrames);
    worker->SetEquippedTool(workerHarvester);
    const int afterTen = TotalHealth();
    EXPECT_EQ(afterTen, 10 * 1000 - 10);
    // Seven plants leave reach; the old buffer still names them past the new count.
    for (size_t i = 3; i < Plants().size(); ++i)
        Plants()[i]->colliders->GetComponent<SphereCollider>()->SetEnabled(false);
    // Called directly, so no time passes and no routine tick adds to it: 9990 becomes 9987, as
    // plants 0 to 2 are still in reach.
    workerHarvester->Work();
    EXPECT_EQ(TotalHealth(), afterTen - 3);
}

TEST_F(ToolWorkTest, PuttingTheToolAwayMidStepEndsTheStep) {
    StartToolFarm({10}, false, 1000);
    SeedAll();
    WaterAll();
    Frames(3 * kIntervalFrames);
    // Added before the equip because the first tick runs inside it. The handler puts the tool away
    // while plant 2 is being worked, so plants 0 to 2 stand at 999 and the step must stop before
    // plant 3.
    Plants()[2]->HealthChanged.Add(DelegateKey::Tagged(this, 1),
                                   [this] { worker->SetEquippedTool(nullptr); });
    worker->SetEquippedTool(workerHarvester);
    for (size_t i = 0; i < Plants().size(); ++i)
        EXPECT_EQ(Plants()[i]->Health(), i <= 2 ? 999 : 1000) << "plant " << i;
    EXPECT_FALSE(workerHarvester->IsWorking());
    Frames(kIntervalFrames + 1);
    EXPECT_EQ(Plants()[3]->Health(), 1000);
}

TEST_F(ToolWorkTest, EquippingTheSameToolAgainKeepsOneRoutine) {
    StartToolFarm({10}, false, 1000);
    SeedAll();
    WaterAll();
    Frames(3 * kIntervalFrames);
    const int full = TotalHealth();
    int changes = 0;
    worker->ToolChanged.Add(DelegateKey::Tagged(this, 1), [&] { ++changes; });
    worker->SetEquippedTool(workerHarvester);
    worker->SetEquippedTool(workerHarvester);  // each equip runs a first tick
    EXPECT_EQ(changes, 2);
    // Ten plants times two first ticks take 10000 to 9980. One routine takes off ten more in the
    // next interval; a second one left running would make it 40 in all.
    EXPECT_EQ(TotalHealth(), full - 20);
    Frames(kIntervalFrames + 1);
    EXPECT_EQ(TotalHealth(), full - 30);
}

TEST_F(ToolWorkTest, WatererWatersSeededPlantsOnceAndSkipsTheRest) {
    StartToolFarm({10}, false, 1000);
    for (size_t i = 0; i < 4; ++i) Plants()[i]->SetIsSeeded(true);
    workerWaterer->waterAmount = 5;
    worker->SetEquippedTool(workerWaterer);
    for (size_t i = 0; i < Plants().size(); ++i)
        EXPECT_EQ(Plants()[i]->Health() > 0, i < 4) << "plant " << i;
    EXPECT_TRUE(Plants()[0]->IsAutoWatering());
}

TEST_F(ToolWorkTest, WaterEffectsHangOnEachHolderAndPlayOutWhenPutAway) {
    StartToolFarm({2});
    GameObject* prototype = world().PrototypeScene().CreateObject("Spray");
    auto* ps = prototype->AddComponent<ParticleSystem>();
    // A looping effect does not end by itself, so the end of emission comes from putting the tool
    // away. The Disable action switches the object off once the effect has finished, so an active
    // object means that it is still playing out.
    ps->loop = true;
    ps->stopAction = ParticleSystemStopAction::Disable;
    workerWaterer->waterParticlePrefab = prototype->AddComponent<PooledParticleSystem>();
    Transform* left = Child(workerWaterer->gameObject(), "Left")->transform();
    Transform* right = Child(workerWaterer->gameObject(), "Right")->transform();
    left->SetLocalPosition(Vector3(-1.0f, 0.0f, 0.0f));
    workerWaterer->particleHolders = {left, right};

    worker->SetEquippedTool(workerWaterer);
    ASSERT_EQ(workerWaterer->Particles().size(), 2u);
    // Kept here because the list is empty once the tool is put away.
    PooledParticleSystem* effect = workerWaterer->Particles()[0].Get();
    EXPECT_EQ(effect->transform()->Parent(), left);
    EXPECT_EQ(effect->transform()->LocalPosition(), Vector3(0.0f));
    EXPECT_TRUE(effect->MyParticleSystem()->IsPlaying());

    worker->SetEquippedTool(nullptr);
    EXPECT_TRUE(workerWaterer->Particles().empty());
    EXPECT_EQ(effect->transform()->Parent(), nullptr);
    // The holder sat at x = -1 with the worker at the origin, so the effect keeps its world
    // position when it loses its parent.
    EXPECT_EQ(effect->transform()->Position(), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(effect->MyParticleSystem()->IsEmitting());
    EXPECT_TRUE(effect->gameObject()->ActiveSelf()) << "it finishes where it was";

    worker->SetEquippedTool(workerWaterer);  // a second equip does not pile effects up
    EXPECT_EQ(workerWaterer->Particles().size(), 2u);
}

TEST_F(ToolWorkTest, SteadyTicksOnAHundredPlantsAllocateNothing) {
    StartToolFarm({10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    ASSERT_EQ(Plants().size(), 100u);
    SeedAll();
    WaterAll();
    Frames(3 * kIntervalFrames);
    // The usual buffer of 8 would leave 92 of the 100 plants out of each tick.
    workerSeeder->maxToolCapacity = 128;
    for (Tool* tool : std::initializer_list<Tool*>{workerSeeder, workerWaterer}) {
        worker->SetEquippedTool(tool);
        tool->Work();  // lets the query's scratch reach its size
        // The counter covers the whole binary, so it is the difference across the five calls that
        // matters.
        const long before = test::AllocationCount();
        for (int i = 0; i < 5; ++i) tool->Work();
        EXPECT_EQ(test::AllocationCount() - before, 0) << "tool " << tool->gameObject()->Name();
        // The routine's own ticks reuse the same wait as well.
        Frames(kIntervalFrames);
    }
    worker->SetEquippedTool(nullptr);
}

}  // namespace
}  // namespace furrow
