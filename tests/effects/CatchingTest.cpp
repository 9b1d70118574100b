/*
 * Steps catchers and catchables through whole catches, then checks how a grid layout turns an
 * index into a cell and a place. A catchable entering an idle catcher is started at once, and
 * later ones wait for the catcher's next step. A catchable has one main catcher at a time; another
 * catcher in range counts as a chaser and takes over when the first leaves. The two test types
 * turn the conditions for a catch into plain fields, so a test can change them between steps.
 */
#include <vector>

#include "effects/EffectsFixture.h"
#include "game/produce/Catchable.h"
#include "game/produce/Catcher.h"
#include "game/produce/StackLayout_Grid3D.h"

namespace furrow::testing {
namespace {

using namespace Tamarind::Catching;

class TestCatcher : public Catcher {
public:
    float power = 1.0f;
    bool ready = true;
    // When set, catching stops being possible after this many starts in one walk.
    int startsAllowed = -1;
    std::vector<ICatchable*> completed;

    // Zero alone blocks. The default of -1 is never counted down, so it means no limit.
    bool CanCatch() const override { return ready && startsAllowed != 0; }
    float CatchingPowerCoef() const override { return power; }
    void CatchingCompleted(ICatchable* c) override {
        // Noted before the base class handles it, so the list keeps the order in which catches
        // were completed.
        completed.push_back(c);
        Catcher::CatchingCompleted(c);
    }

protected:
    void OnCatchingStarted(ICatchable* c) override {
        // Counted before the base class goes on, so CanCatch is already false when the walk asks
        // again. With 1 allowed, the first start brings it to 0.
        if (startsAllowed > 0) --startsAllowed;
        Catcher::OnCatchingStarted(c);
    }
};

class TestCatchable : public Catchable {
public:
    bool can = true;
    bool CanCatched() const override { return can; }
};

class CatchingTest : public EffectsTest {
public:
    TestCatcher* NewCatcher() { return Make("Catcher")->AddComponent<TestCatcher>(); }
    TestCatchable* NewCatchable(float duration) {
        auto* c = Make("Catchable")->AddComponent<TestCatchable>();
        // The time in seconds a catch takes at power 1; power 2 halves it.
        c->catchDuration = duration;
        return c;
    }
};

TEST_F(CatchingTest, PowerSpeedsTheCatchAndProgressFallsAsOneMinusTheSquare) {
    TestCatcher* catcher = NewCatcher();
    catcher->power = 2.0f;
    TestCatchable* fish = NewCatchable(2.0f);
    int started = 0, done = 0, chaseStart = 0;
    fish->CatchingStartedEvent.Add(DelegateKey::Tagged(this, 1), [&](Catchable*) { ++started; });
    fish->CatchingCompletedEvent.Add(DelegateKey::Tagged(this, 2), [&](Catchable*) { ++done; });
    catcher->ChasingStartedEvent.Add(DelegateKey::Tagged(this, 3), [&] { ++chaseStart; });
    Steps(1);
    catcher->CatchableEnter(fish);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(chaseStart, 1);
    EXPECT_EQ(fish->MainCatcher(), catcher);
    Steps(31);  // the first step ran at once: 32 steps of 1/64 s at power 2 = half the time
    // 32 steps of 1/64 s at power 2 make 1 s out of 2, a share of 0.5, and 1 - 0.5 * 0.5 is 0.75.
    EXPECT_NEAR(fish->CatchProgress(), 0.75f, 1e-4f);
    // That makes 64 steps, or exactly 2 s of catching at power 2. The duration is reached here,
    // but completion comes with step 65.
    Steps(32);
    EXPECT_FALSE(fish->IsCatched()) << "the step that reaches the duration still waits";
    Steps(1);
    EXPECT_TRUE(fish->IsCatched()) << "about one second";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(catcher->completed, (std::vector<ICatchable*>{fish}));
    // Completion has to clear both sides: the catcher's two lists, and the main catcher and
    // chasers of the catchable.
    EXPECT_TRUE(catcher->InRange().empty());
    EXPECT_TRUE(catcher->Catching().empty());
    EXPECT_EQ(fish->MainCatcher(), nullptr);
    EXPECT_TRUE(fish->AllChasers().empty());
    EXPECT_EQ(fish->MainChaser(), nullptr) << "no chaser at all: none, not a crash";
}

TEST_F(CatchingTest, OneMainCatcherAtATimeAndLeavingKeepsTheProgress) {
    TestCatcher* first = NewCatcher();
    TestCatcher* second = NewCatcher();
    TestCatchable* fish = NewCatchable(1.0f);
    first->CatchableEnter(fish);
    second->CatchableEnter(fish);
    EXPECT_EQ(fish->MainCatcher(), first);
    EXPECT_EQ(fish->AllChasers().size(), 2u);
    Steps(16);
    // Roughly 0.93 after a quarter of a second, since the square makes the fall slow at first.
    const float left = fish->CatchProgress();
    EXPECT_LT(left, 1.0f);
    EXPECT_TRUE(second->Catching().empty()) << "the second may not start";

    first->CatchableExit(fish);
    EXPECT_EQ(fish->MainCatcher(), nullptr);
    EXPECT_FLOAT_EQ(fish->CatchProgress(), left) << "cancelled, progress kept";
    EXPECT_EQ(fish->MainChaser(), second);
    Steps(1);
    EXPECT_EQ(fish->MainCatcher(), second) << "the second starts on its next step";
    // One step into the new catch the share is 1/64, so progress is about 0.9998. Carrying on from
    // the old catch would have pushed it below the kept value.
    EXPECT_GT(fish->CatchProgress(), left) << "a new catch starts over from 1";
}

TEST_F(CatchingTest, TheWalkStopsWhereTheCatcherCanNoLongerCatch) {
    TestCatcher* catcher = NewCatcher();
    catcher->startsAllowed = 1;
    TestCatchable* a = NewCatchable(10.0f);
    TestCatchable* b = NewCatchable(10.0f);
    // Entering first, this one is tried and refused without a start, so the single start allowed
    // is still there for the next one.
    a->can = false;
    catcher->CatchableEnter(a);
    catcher->CatchableEnter(b);
    EXPECT_EQ(b->MainCatcher(), nullptr) << "entered after the first step";
    // The walk passes over the first one and starts the second, which uses up the allowance.
    Steps(1);
    EXPECT_EQ(b->MainCatcher(), catcher);
    TestCatchable* c = NewCatchable(10.0f);
    catcher->CatchableEnter(c);
    Steps(3);
    EXPECT_EQ(c->MainCatcher(), nullptr) << "no start left for later entries";
    // Lifts the limit. The second catch takes 10 s and is still running, so the third must be able
    // to start beside it.
    catcher->startsAllowed = -1;
    Steps(1);
    EXPECT_EQ(c->MainCatcher(), catcher);
    EXPECT_EQ(a->MainCatcher(), nullptr) << "one that cannot be caught is passed over";
}

TEST(StackLayoutTest, IndicesFillRowsThenLayers) {
    Tamarind::Stacking::StackLayout_Grid3D grid;
    // Two rows of three make 6 cells a layer. Index 13 is two full layers and 1 left over: row 0,
    // column 1, layer 2.
    grid.rows = 2;
    grid.cols = 3;
    struct Case {
        int index, row, col, layer;
    };
    for (const Case& c :
         std::vector<Case>{{0, 0, 0, 0}, {2, 0, 2, 0}, {5, 1, 2, 0}, {6, 0, 0, 1}, {13, 0, 1, 2}}) {
        // Starting from -1, which no case expects, exposes an output that was never written.
        int row = -1, col = -1, layer = -1;
        grid.IndexDecompose(c.index, row, col, layer);
        EXPECT_EQ(std::vector<int>({row, col, layer}), std::vector<int>({c.row, c.col, c.layer}))
            << c.index;
    }
    grid.rows = 0;
    int row = -1, col = -1, layer = -1;
    grid.IndexDecompose(4, row, col, layer);
    // With no cells in a layer, the index itself becomes the layer, as if each layer held one
    // cell.
    EXPECT_EQ(layer, 4) << "an empty grid does not divide by zero";
}

TEST_F(EffectsTest, GridCellsSitAroundTheLayoutInItsOwnSpace) {
    GameObject* holder = Make("Holder", {10, 0, 0});
    // Turned and moved off the origin, so a layout that worked in world space would miss the
    // expected places.
    holder->transform()->SetEulerAngles({0, 90, 0});
    auto* grid = holder->AddComponent<Tamarind::Stacking::StackLayout_Grid3D>();
    grid->rows = 1;
    grid->cols = 3;
    grid->cellsScale = Vector3(1.0f);
    std::vector<Vector3> xs;
    // Four cells for three columns: the last one wraps to column 0 of the next layer, because
    // there is a single row.
    for (int i = 0; i < 4; ++i) xs.push_back(grid->IndexToWorldPosition(i).position);
    // Local x -1, 0, +1 is world z +1, 0, -1 after the quarter turn.
    EXPECT_NEAR(Distance(xs[0], {10, 0, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(Distance(xs[1], {10, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(Distance(xs[2], {10, 0, -1}), 0.0f, 1e-4f);
    EXPECT_NEAR(Distance(xs[3], {10, 1, 1}), 0.0f, 1e-4f) << "the next layer sits one cell up";
    EXPECT_LT(QuatAngle(grid->IndexToWorldPosition(0).rotation, holder->transform()->Rotation()),
              0.01f);
}

}  // namespace
}  // namespace furrow::testing
