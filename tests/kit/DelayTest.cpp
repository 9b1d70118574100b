/*
 * Measures in frames when delayed and repeated actions run, and what cancels them. The fixture
 * notes events as marks such as fire@30, counted from the last Restart, and the tests compare
 * whole lists of them, so a missing, extra or early call shows up. A frame is 1/60 s at time scale
 * 1, so half a second is 30 frames. Tests that change the time scale set it back before they end.
 */
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/core/ActionRepeater.h"
#include "game/core/ComponentExtentions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/DelayedActionRunner.h"
#include "game/core/DelayedActionSequence.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

class Host : public Component {};

class DelayTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        // "next" has scene index 1, which the coroutine test loads later.
        LoadScenes({{"level", [](Scene&) {}}, {"next", [](Scene&) {}}});
        host = GameObject::Create("Host")->AddComponent<Host>();
        // Takes host past its first frame before a test begins.
        Frames(1);
    }

    // Frame numbers at which something happened, counted from the test's own start frame.
    void Mark(const std::string& what) {
        marks.push_back(what + "@" + std::to_string(Time::FrameCount() - startFrame));
    }
    void Restart() {
        marks.clear();
        startFrame = Time::FrameCount();
    }
    // tag keeps the keys of one test distinct. The text is captured by copy because callers may
    // pass a temporary, which is gone by the time the event fires.
    template <class E>
    void Listen(E& event, const std::string& what, uintptr_t tag) {
        event.AddListener(DelegateKey::Tagged(this, tag), [this, what] { Mark(what); });
    }

    Host* host = nullptr;
    std::vector<std::string> marks;
    uint64_t startFrame = 0;
};

TEST_F(DelayTest, InvokeWithoutDelayRunsInTheNextFrame) {
    int calls = 0;
    ComponentExtentions::Invoke(host, [&] { ++calls; });
    // The call does not run inside Invoke; until the next frame it counts as pending.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ComponentExtentions::PendingCount(host), 1u);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ComponentExtentions::PendingCount(host), 0u);
}

TEST_F(DelayTest, InvokeWithDelayCountsGameTime) {
    Restart();
    ComponentExtentions::Invoke(
        host, [&] { Mark("call"); }, 2.0f);
    // 2 s are 120 frames. After 119 of them 1/60 s is left; at half speed frame 120 covers one
    // half of it and frame 121 the other.
    Frames(119);
    EXPECT_TRUE(marks.empty());
    Time::SetTimeScale(0.5f);  // the last 1/60 s now takes two frames
    Frames(1);
    EXPECT_TRUE(marks.empty());
    Frames(2);
    EXPECT_EQ(marks, (std::vector<std::string>{"call@121"}));
    Time::SetTimeScale(1.0f);
}

TEST_F(DelayTest, PendingCallsAreDroppedWithTheirComponentsObject) {
    struct Case {
        const char* name;
        void (*act)(Host*);
    };
    const Case cases[] = {
        {"deactivated", [](Host* h) { h->gameObject()->SetActive(false); }},
        {"destroyed", [](Host* h) { Destroy(h->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ref turns false once its object is destroyed, which separates the two cases further
        // down.
        Ref<Host> owner = GameObject::Create("Owner")->AddComponent<Host>();
        int calls = 0;
        ComponentExtentions::Invoke(
            owner.Get(), [&] { ++calls; }, 2.0f);
        ComponentExtentions::Invoke(owner.Get(), [&] { ++calls; });
        // Frame 30 is past the next-frame call but well before the 2 s call, due at frame 120. The
        // 150 frames after act run beyond that point.
        Frames(30);
        c.act(owner.Get());
        Frames(150);
        EXPECT_EQ(calls, 1) << "only the next-frame call ran";
        EXPECT_EQ(ComponentExtentions::PendingCount(), 0u);
        // Only the deactivated object can come back, and its delayed call has to be gone for good,
        // not merely paused.
        if (owner) {
            owner->gameObject()->SetActive(true);
            Frames(150);
            EXPECT_EQ(calls, 1) << "not resumed on re-activation";
        }
    }
}

TEST_F(DelayTest, InvokeOnAnInactiveObjectIsDropped) {
    host->gameObject()->SetActive(false);
    int calls = 0;
    ComponentExtentions::Invoke(host, [&] { ++calls; });
    // Activating the object at once makes no difference: the call was dropped at Invoke, not held
    // back until the object is active.
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ComponentExtentions::PendingCount(), 0u);
}

TEST_F(DelayTest, RepeatedInvokesKeepOnlyPendingCalls) {
    // A call that schedules the next one, frame after frame and with delays, for minutes.
    int calls = 0;
    // A std::function, so that the body can refer to itself by name.
    std::function<void()> again = [&] {
        ++calls;
        ComponentExtentions::Invoke(host, again);
        ComponentExtentions::Invoke(
            host, [&] { ++calls; }, 0.25f);
    };
    ComponentExtentions::Invoke(host, again);
    size_t most = 0;
    for (int i = 0; i < 60 * 120; ++i) {
        Frames(1);
        // Keeps the peak; if finished calls stayed in the list, it would grow with every frame.
        most = std::max(most, ComponentExtentions::PendingCount());
    }
    // again runs once in each of the 7200 frames, and the calls it delays by 15 frames add nearly
    // as many, roughly 7200 + 7185.
    EXPECT_GT(calls, 14000);
    EXPECT_LE(most, 17u) << "one next-frame call plus the quarter-second calls in flight";

    // Removes the pending again too, which breaks the chain, since nothing is left to schedule the
    // next call. These calls refer to locals of this test, so they may not outlast it.
    ComponentExtentions::CancelAllInvoke(host);
    EXPECT_EQ(ComponentExtentions::PendingCount(), 0u);
    const int before = calls;
    Frames(30);
    EXPECT_EQ(calls, before);
}

TEST_F(DelayTest, DelayedActionRunnerRunsEachCallIndependently) {
    auto* runner = GameObject::Create("Runner")->AddComponent<DelayedActionRunner>();
    runner->delay = 0.5f;
    Listen(runner->action, "fire", 1);
    Restart();
    runner->Run();
    Frames(10);
    // Comes while the first call is waiting and neither restarts nor replaces it: they fire at 0 +
    // 30 and 10 + 30.
    runner->Run();
    Frames(60);
    EXPECT_EQ(marks, (std::vector<std::string>{"fire@30", "fire@40"}));
}

TEST_F(DelayTest, SequenceFiresZeroDelayEntriesTogetherAndCountsEachDelayFromThePrevious) {
    auto* sequence = GameObject::Create("Sequence")->AddComponent<DelayedActionSequence>();
    const float delays[] = {0.0f, 0.0f, 1.0f, 0.5f};
    sequence->actions.resize(4);
    for (size_t i = 0; i < 4; ++i) {
        sequence->actions[i].delay = delays[i];
        Listen(sequence->actions[i].action, "#" + std::to_string(i), i);
    }

    Restart();
    sequence->Run();
    // Checked before any frame has run: the leading entries without delay fire inside Run itself.
    EXPECT_EQ(marks, (std::vector<std::string>{"#0@0", "#1@0"}));
    Frames(100);
    // Delays add up along the list: 1 s puts #2 at frame 60, and another 0.5 s puts #3 at 60 + 30
    // = 90.
    EXPECT_EQ(marks, (std::vector<std::string>{"#0@0", "#1@0", "#2@60", "#3@90"}));
    EXPECT_FALSE(sequence->IsRunning());

    Restart();
    sequence->Run();
    Frames(45);
    // At frame 45 the first run still waits for #2, due at 60. The new run replaces it, so nothing
    // fires at 60, and the count starts again: 45 + 60 = 105, then 105 + 30 = 135.
    sequence->Run();
    Frames(100);
    EXPECT_EQ(marks,
              (std::vector<std::string>{"#0@0", "#1@0", "#0@45", "#1@45", "#2@105", "#3@135"}));
}

TEST_F(DelayTest, RepeaterFiresAfterOffsetPlusIntervalThenEveryInterval) {
    auto* repeater = GameObject::Create("Repeater")->AddComponent<ActionRepeater>();
    // Equal ends leave no room for chance: the interval is exactly 2 s.
    repeater->durationRange = Vector2(2.0f, 2.0f);
    repeater->offset = 1.0f;
    Listen(repeater->action, "fire", 1);
    Restart();
    // Firings are due after 3, 5 and 7 s, that is at frames 180, 300 and 420. Five extra frames
    // allow for each of the three being one frame late, and the fourth is not due before 540.
    Frames(60 * 7 + 5);
    ASSERT_EQ(marks.size(), 3u);
    std::vector<int> frames;
    for (const std::string& m : marks) frames.push_back(std::stoi(m.substr(m.find('@') + 1)));
    // Frame times add up in floats, so a firing may land one frame late.
    EXPECT_GE(frames[0], 180);
    EXPECT_LE(frames[0], 181);
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GE(frames[i] - frames[i - 1], 120);
        EXPECT_LE(frames[i] - frames[i - 1], 121);
    }
}

TEST_F(DelayTest, RepeaterCountsRealTimeWhenAsked) {
    // A fixed seed gives the random intervals the same values on each run.
    Random::InitState(7);
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        auto* repeater = GameObject::Create("Repeater")->AddComponent<ActionRepeater>();
        repeater->durationRange = Vector2(0.5f, 1.0f);
        repeater->useUncaledTime = unscaled;
        int fired = 0;
        repeater->action.AddListener(DelegateKey::Tagged(this, 9), [&] { ++fired; });
        // Scale 0 stops game time, so a repeater that counts it must not fire in these 240 frames.
        Time::SetTimeScale(0.0f);
        Frames(60 * 4);
        Time::SetTimeScale(1.0f);
        EXPECT_EQ(fired > 0, unscaled);
        if (unscaled) {
            // Intervals of at least 0.5 s fit into 4 s no more than 8 times.
            EXPECT_LE(fired, 8);
        }
        // Has to be gone before the next pass, because its listener refers to this pass's fired.
        Destroy(repeater->gameObject());
        Frames(1);
    }
}

TEST_F(DelayTest, CoroutineRunnerIsMadeOnDemandAndOutlivesScenes) {
    CoroutineRunner* runner = CoroutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject()->Name(), "_CoroutineRunner");
    EXPECT_EQ(CoroutineRunner::Instance(), runner);

    int steps = 0;
    // The counter is a parameter, not a capture. Parameters are copied into the coroutine's own
    // frame, while captures live in the lambda object, a temporary that is gone after this
    // statement although the routine runs on.
    CoroutineRunner::RunCoroutine([](int* counter) -> Routine {
        for (;;) {
            ++*counter;
            co_await WaitForSeconds(0.5f);
        }
    }(&steps));
    world().LoadScene(1);
    // Just over 1 s: the first pass, one after 0.5 s and one after 1 s make the 3 steps.
    Frames(61);
    EXPECT_EQ(world().ActiveScene()->Name(), "next");
    EXPECT_EQ(CoroutineRunner::Instance(), runner);
    EXPECT_EQ(steps, 3) << "the routine went on through the scene change";

    // The raw pointer cannot show that its object is gone; this reference turns false.
    Ref<CoroutineRunner> old = runner;
    Destroy(runner->gameObject());
    Frames(1);
    ASSERT_FALSE(old);
    // Instance has to notice that the earlier runner is dead and make a new one instead of
    // returning the old pointer.
    CoroutineRunner* fresh = CoroutineRunner::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
}

}  // namespace
}  // namespace furrow
