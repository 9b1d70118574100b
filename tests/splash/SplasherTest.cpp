/*
 * Drives a Splasher frame by frame and checks when a splash steps, ends or is stopped. StartSplash
 * gives out an index, which the splash object lists, and runs the first step itself; each later
 * frame runs one more step until progress is 1, and the frame after that runs the end steps. The
 * recording lerpers and objects write to one shared log, which makes the order of calls between
 * them visible. Stopping frees the index but skips the end steps.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/splash/SplashPositionLerper_Vector3.h"
#include "splash/SplashFixture.h"

namespace furrow {
namespace {

using Tamarind::Splash::SplashPositionLerper_Vector3;
using testing::RecordingObject;

// Gives the fixture a plain name here, since TEST_F builds identifiers from its first argument and
// cannot take a qualified one.
class SplasherTest : public testing::SplasherTest {};

// Freed indices wait in a queue: the one freed longest ago is given out first, and a new number is
// used only when the queue is empty.
TEST_F(SplasherTest, IndicesCountUpAndFreedOnesComeBackFirstInFirstOut) {
    RecordingObject* object = Object();
    EXPECT_EQ(splasher->StartSplash(Lerper(0.15f), object), 0);
    EXPECT_EQ(splasher->StartSplash(Lerper(5.0f), object), 1);
    EXPECT_EQ(splasher->StartSplash(Lerper(5.0f), object), 2);
    // At 0.1 s a frame the 0.15 s splash is at 0.67 after one frame, held at 1 after two, and ends
    // on the third.
    Steps(3);  // index 0 finishes
    ASSERT_EQ(object->ends, 1);
    // Stopped in descending order on purpose. The queue is then 0, 2, 1, which tells
    // first-in-first-out apart from both lowest-first and last-in-first-out.
    splasher->StopSplash(2, object);
    splasher->StopSplash(1, object);

    std::vector<int> next;
    for (int i = 0; i < 4; ++i) next.push_back(splasher->StartSplash(Lerper(5.0f), object));
    EXPECT_EQ(next, (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(object->SplashIndexes(), next);
}

// Follows one 0.5 s splash from start to end at 0.1 s a frame: steps at 0, 0.2, 0.4, 0.6, 0.8 and
// 1, then a frame that only ends it.
TEST_F(SplasherTest, ASteadyFrameTimeGivesTZeroOnTheStartingFrameAndEndsTheFrameAfterTOne) {
    RecordingObject* object = Object();
    auto lerper = Lerper(0.5f);
    lerper->SplashStartEvent().Add(DelegateKey::Tagged(this, 1),
                                   [&] { log.push_back("start event"); });
    lerper->SplashLoopEvent().Add(DelegateKey::Tagged(this, 2),
                                  [&](float) { log.push_back("loop event"); });
    uint64_t endFrame = 0;
    // The listener looks at the object while the event fires: the index must still be listed then,
    // as it is removed only afterwards.
    lerper->SplashEndEvent().Add(DelegateKey::Tagged(this, 3), [&] {
        endFrame = Time::FrameCount();
        EXPECT_EQ(object->SplashIndexes(), std::vector<int>{0}) << "the end event comes first";
        log.push_back("end event");
    });
    const uint64_t startFrame = Time::FrameCount();

    const int index = splasher->StartSplash(lerper, object);
    // For both start and loop, the event's listeners are called before the lerper's own method.
    EXPECT_EQ(log, (std::vector<std::string>{"start event", "lerper start", "loop event", "loop"}));
    EXPECT_EQ(lerper->ts, std::vector<float>{0.0f}) << "the first step runs inside the start";
    EXPECT_EQ(lerper->SplashIndex(), index);
    EXPECT_EQ(object->GetSplasher(), splasher);

    Steps(5);
    const std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    ASSERT_EQ(lerper->ts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(lerper->ts[i], expected[i], 1e-6f);
    EXPECT_EQ(lerper->ts.back(), 1.0f) << "exactly 1 once the clamped time reaches the duration";
    EXPECT_EQ(object->ends, 0);
    EXPECT_TRUE(splasher->IsSplashRunning(index));

    // Emptied so that the next comparison covers the finishing frame alone.
    log.clear();
    Steps(1);
    // Five frames of steps and one to finish, counted from the frame of the start call.
    EXPECT_EQ(endFrame, startFrame + 6);
    EXPECT_EQ(log,
              (std::vector<std::string>{"end event", "remove 0", "object ends", "lerper end"}));
    EXPECT_EQ(lerper->ts.size(), expected.size()) << "no step on the finishing frame";
    EXPECT_TRUE(object->SplashIndexes().empty());
    EXPECT_FALSE(splasher->IsSplashRunning(index));
}

// With a duration of 0 there is no elapsed share to compute, so progress must be 1 from the first
// step. The end still waits for the next frame, so a caller has its index before any end step
// runs.
TEST_F(SplasherTest, ASplashOfNoLengthShowsItsEndValueAtOnceAndEndsOnTheNextFrame) {
    RecordingObject* object = Object();
    Transform* target = GameObject::Create("Target")->transform();
    auto lerper = std::make_shared<SplashPositionLerper_Vector3>(Vector3(0.0f), Vector3(4, 5, 6),
                                                                 0.0f, target);
    int loops = 0;
    lerper->SplashLoopEvent().Add(DelegateKey::Tagged(this, 1), [&](float t) {
        EXPECT_EQ(t, 1.0f);
        ++loops;
    });

    splasher->StartSplash(lerper, object);
    EXPECT_EQ(target->Position(), Vector3(4, 5, 6));
    EXPECT_EQ(object->ends, 0) << "never ends inside the start call";
    Steps(1);
    EXPECT_EQ(object->ends, 1);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(object->SplashIndexes().empty());
}

TEST_F(SplasherTest, PausedGameTimeHoldsASplash) {
    RecordingObject* object = Object();
    auto lerper = Lerper(0.5f);
    splasher->StartSplash(lerper, object);
    Steps(2);
    Time::SetTimeScale(0.0f);
    Steps(5);
    // Set back before the checks, because a failing ASSERT_EQ leaves the test at once and would
    // skip it.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(object->ends, 0);
    // The step after the pause still counts the last running frame.
    ASSERT_EQ(lerper->ts.size(), 8u);
    // The 8 values are 1 from the start, 2 from running frames and 5 from paused ones. The running
    // frames reached 0.4; the first paused one adds the last 0.1 s and gives 0.6.
    EXPECT_NEAR(lerper->ts[3], 0.6f, 1e-6f);
    // Steps go on during the pause but repeat the same progress, so a paused splash keeps writing
    // its value.
    for (size_t i = 4; i < lerper->ts.size(); ++i) EXPECT_EQ(lerper->ts[i], lerper->ts[3]);
}

// A stop request counts only if the object passed with it lists the index, so one object cannot
// stop another's splash by number.
TEST_F(SplasherTest, StoppingNeedsTheObjectToListTheIndexAndSkipsEveryEndStep) {
    RecordingObject* owner = Object("Owner");
    RecordingObject* other = Object("Other");
    Transform* target = GameObject::Create("Target")->transform();
    auto lerper = std::make_shared<SplashPositionLerper_Vector3>(Vector3(0.0f), Vector3(10, 0, 0),
                                                                 1.0f, target);
    bool ended = false;
    lerper->SplashEndEvent().Add(DelegateKey::Tagged(this, 1), [&] { ended = true; });
    const int index = splasher->StartSplash(lerper, owner);
    Steps(3);

    splasher->StopSplash(index, other);
    EXPECT_TRUE(splasher->IsSplashRunning(index)) << "the other object does not list it";
    owner->StopSplash(index);
    EXPECT_FALSE(splasher->IsSplashRunning(index));
    EXPECT_TRUE(owner->SplashIndexes().empty());
    const Vector3 held = target->Position();
    // Three frames of 0.1 s out of 1 s cover 0.3 of the way from 0 to 10.
    EXPECT_NEAR(held.x, 3.0f, 1e-4f);

    // Two more seconds, well past the splash's full length, so an end that was merely delayed
    // would show up.
    Steps(20);
    EXPECT_FALSE(ended);
    EXPECT_EQ(owner->ends, 0);
    EXPECT_EQ(target->Position(), held) << "the value stays where the last step put it";
    EXPECT_EQ(splasher->StartSplash(Lerper(1.0f), other), index) << "the index is free again";
}

TEST_F(SplasherTest, StoppingAllSplashesOfAnObjectStopsEveryOneOfThem) {
    RecordingObject* object = Object();
    RecordingObject* bystander = Object("Bystander");
    // Several splashes matter here: each stop takes an index off the object's list, and a walk
    // over that list while it shrinks could pass over some of them.
    for (int i = 0; i < 3; ++i) splasher->StartSplash(Lerper(1.0f), object);
    splasher->StartSplash(Lerper(0.3f), bystander);
    Steps(1);

    object->StopAllSplashes();
    EXPECT_TRUE(object->SplashIndexes().empty());
    EXPECT_EQ(splasher->RunningSplashCount(), 1u);
    // Long enough for the stopped 1 s splashes to have ended, had they still been running, and for
    // the bystander's 0.3 s one to finish normally.
    Steps(15);
    EXPECT_EQ(object->ends, 0);
    EXPECT_EQ(bystander->ends, 1);

    // Deactivating an object stops its splashes the same way.
    RecordingObject* leaving = Object("Leaving");
    splasher->StartSplash(Lerper(1.0f), leaving);
    leaving->gameObject()->SetActive(false);
    EXPECT_TRUE(leaving->SplashIndexes().empty());
    EXPECT_EQ(splasher->RunningSplashCount(), 0u);
}

// The splash outlives its object. The splasher must notice that the object is gone and skip its
// end steps, yet still fire the end event, call the lerper's end and drop the splash.
TEST_F(SplasherTest, AnInactiveObjectDestroyedMidSplashIsLeftAloneAtTheEnd) {
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);  // never live: no disable hook will stop its splashes
    auto* object = holder->AddComponent<RecordingObject>();
    object->log = &log;
    auto lerper = Lerper(0.2f);
    bool ended = false;
    lerper->SplashEndEvent().Add(DelegateKey::Tagged(this, 1), [&] { ended = true; });
    splasher->StartSplash(lerper, object);
    // The object pointer must not be used from here on; the checks read the log, which belongs to
    // the test.
    World::Current().DestroyImmediate(holder);
    Steps(3);
    EXPECT_TRUE(ended);
    EXPECT_EQ(std::count(log.begin(), log.end(), "object ends"), 0);
    EXPECT_EQ(log.back(), "lerper end");
    EXPECT_EQ(splasher->RunningSplashCount(), 0u);
}

// Covers three ways a splasher can go out of action. In each, the splashes freeze without end
// steps, and the object goes on listing the index because nothing removes it.
TEST_F(SplasherTest, ASplasherThatStopsRunningStopsItsSplashesWithoutEndSteps) {
    struct Case {
        const char* name;
        void (*stop)(Tamarind::Splash::Splasher*);
        // True where the splasher still exists, so that StartSplash can be called on it at all;
        // the call itself is expected to refuse with -1.
        bool canRestart;
    };
    const Case cases[] = {
        {"component disabled", [](auto* s) { s->SetEnabled(false); }, true},
        {"object deactivated", [](auto* s) { s->gameObject()->SetActive(false); }, true},
        {"destroyed", [](auto* s) { World::Current().DestroyImmediate(s->gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ruins its splasher for the next one, so every pass makes its own and leaves
        // the fixture's untouched.
        splasher = GameObject::Create("Splasher")->AddComponent<Tamarind::Splash::Splasher>();
        RecordingObject* object = Object();
        auto lerper = Lerper(0.5f);
        const int index = splasher->StartSplash(lerper, object);
        Steps(2);

        // Taken while the splasher is alive; after the destroying case the raw pointer is useless,
        // and only this handle can tell that the component is gone.
        Ref<Tamarind::Splash::Splasher> handle = splasher;
        c.stop(splasher);
        Steps(10);
        // One step from the start call and two from the frames before the stop; the ten frames
        // after it add none.
        EXPECT_EQ(lerper->ts.size(), 3u);
        EXPECT_EQ(object->ends, 0);
        EXPECT_EQ(object->SplashIndexes(), std::vector<int>{index});
        if (c.canRestart) {
            auto late = Lerper(0.5f);
            EXPECT_EQ(splasher->StartSplash(late, object), -1) << "nothing starts";
            EXPECT_TRUE(late->ts.empty());
            EXPECT_EQ(object->SplashIndexes(), std::vector<int>{index});
        } else {
            EXPECT_FALSE(handle);
        }
    }
}

}  // namespace
}  // namespace furrow
