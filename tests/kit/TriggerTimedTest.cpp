#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "game/core/OnTriggerExitListener.h"
#include "game/core/OnTriggerStayListener.h"
#include "game/core/TimedAction.h"
#include "game/core/TimedTrigger.h"
#include "kit/TriggerKitFixture.h"

namespace furrow {
namespace {

class CountingAction : public TimedAction {
public:
    bool CanRun() const override { return canRun; }
    void Run() override { ++runs; }
    bool canRun = true;
    int runs = 0;
};

// A zone whose stay and exit events are wired, as content wires them, to a timed trigger
// with a two-second duration.
class TriggerTimedTest : public testing::TriggerKitTest {
public:
    void SetUp() override {
        TriggerKitTest::SetUp();
        timed = zone->AddComponent<TimedTrigger>();
        timed->duration = 2.0f;
        action = zone->AddComponent<CountingAction>();
        timed->action.Reset(action);
        Wire(zone->AddComponent<OnTriggerStayListener>()->OnTrigger(), "OnTriggerEventHandler");
        Wire(zone->AddComponent<OnTriggerExitListener>()->OnTrigger(), "OnTriggerExitEventHandler");
        timed->onTimer.AddListener(DelegateKey::Tagged(this, 0),
                                   [this](float p) { progress.push_back(p); });
    }
    void Wire(TriggerEvent& event, const char* method) {
        PersistentCall call;
        call.target.Reset(timed);
        call.method = method;
        call.resolved = TypeRegistry::Instance().Find("TimedTrigger")->FindMethod(method);
        ASSERT_NE(call.resolved, nullptr);
        event.PersistentCalls().push_back(call);
    }

    TimedTrigger* timed = nullptr;
    CountingAction* action = nullptr;
    std::vector<float> progress;
};

TEST_F(TriggerTimedTest, RunsAfterTheDurationOfStayThenStartsAgain) {
    Enter();
    Frames(119);
    EXPECT_EQ(action->runs, 0);
    ASSERT_EQ(progress.size(), 119u);
    for (size_t i = 1; i < progress.size(); ++i) ASSERT_GT(progress[i], progress[i - 1]);
    EXPECT_NEAR(progress.front(), 1.0f / 120.0f, 1e-4f);
    EXPECT_NEAR(progress.back(), 119.0f / 120.0f, 1e-3f);

    Frames(3);  // two seconds of stay are complete within these steps
    EXPECT_EQ(action->runs, 1);
    // Reached the end (reported at least 1), restarted from 0 and counts again.
    auto restart = std::find(progress.begin(), progress.end(), 0.0f);
    ASSERT_NE(restart, progress.end());
    const auto stepsToRun = restart - progress.begin();
    EXPECT_TRUE(stepsToRun == 120 || stepsToRun == 121) << stepsToRun;
    EXPECT_GE(*(restart - 1), 1.0f);
    ASSERT_NE(restart + 1, progress.end());
    EXPECT_NEAR(*(restart + 1), 1.0f / 120.0f, 1e-4f);
}

TEST_F(TriggerTimedTest, LeavingResetsAtOnceAndABlockedActionHoldsTheTimer) {
    Enter();
    Frames(60);
    EXPECT_NEAR(progress.back(), 0.5f, 1e-3f);

    action->canRun = false;
    const size_t reports = progress.size();
    Frames(120);  // longer than the whole duration: neither counted nor reset, nor run
    EXPECT_EQ(progress.size(), reports);
    EXPECT_EQ(action->runs, 0);

    action->canRun = true;
    Frames(30);
    EXPECT_NEAR(progress.back(), 0.75f, 1e-3f);

    Leave();
    Frames(1);
    EXPECT_EQ(progress.back(), 0.0f);
    Enter();
    Frames(60);
    EXPECT_NEAR(progress.back(), 0.5f, 1e-3f);
    EXPECT_EQ(action->runs, 0);
}

// Called directly: the frame time outside a physics step is the frame's.
TEST_F(TriggerTimedTest, MissingActionOrDurationNeverRunsWronglyOrReportsNonsense) {
    Frames(1);
    timed->action.Reset();
    timed->OnTriggerEventHandler();
    EXPECT_TRUE(progress.empty());  // nothing to run: the timer holds

    timed->action.Reset(action);
    timed->duration = 0.0f;
    timed->OnTriggerEventHandler();
    EXPECT_EQ(progress, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(action->runs, 1);

    for (float p : progress) EXPECT_TRUE(std::isfinite(p));
}

// The time-up test does not depend on whether the action could count this step.
TEST_F(TriggerTimedTest, ATimerPastItsDurationFiresEvenWhileTheActionCannotCount) {
    Enter();
    Frames(90);
    EXPECT_NEAR(progress.back(), 0.75f, 1e-3f);
    action->canRun = false;
    timed->duration = 1.0f;  // already exceeded by the held timer
    Frames(1);
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(progress.back(), 0.0f);
    Frames(60);  // blocked again from 0: holds
    EXPECT_EQ(action->runs, 1);
}

}  // namespace
}  // namespace furrow
