/*
 * Starts coroutines on an owner component and checks the frame in which each step is reached. Each
 * routine leaves marks of the form "name@frame", so one comparison covers both order and timing.
 * The tests cover the kinds of wait, nesting, the ways a routine is stopped and an error thrown
 * inside one. The expected frame numbers rest on a fixed step of 60 frames a second.
 */
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace furrow {
namespace {

class Owner : public Component {};

class RoutineTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture goes first, as the scene that supplies the owner is loaded into its
        // world.
        EngineTest::SetUp();
        LoadScenes({{"test", [this](Scene& s) { owner = s.CreateObject("Owner")->AddComponent<Owner>(); }}});
    }
    // Frame numbers at which each mark was reached.
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    Owner* owner = nullptr;
    std::vector<std::string> marks;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsResumeInLaterFrames) {
    // The captures live in the lambda object and not in the coroutine, so the named variable must
    // stay alive for as long as the routine can resume. The same holds for the other routines
    // here.
    auto routine = [this]() -> Routine {
        Mark("start");
        co_await NextFrame();
        Mark("next");
        co_await EndOfFrame();
        Mark("end");
        co_await NextFrame();
        Mark("after end");
    };
    owner->StartCoroutine(routine());
    EXPECT_EQ(marks, (std::vector<std::string>{"start@0"}));
    Frames(3);
    // EndOfFrame resumes within the same frame, so "end" is still frame 1; a NextFrame awaited
    // there resumes in frame 2.
    EXPECT_EQ(marks, (std::vector<std::string>{"start@0", "next@1", "end@1", "after end@2"}));
}

TEST_F(RoutineTest, TimeWaitsCountFromTheYieldAndReuseTheWaitObject) {
    auto routine = [this]() -> Routine {
        // 0.5 s is 30 frames. Each co_await counts afresh from the moment it is reached, so the
        // one object gives ticks at 30 and 60.
        WaitForSeconds wait(0.5f);
        for (int i = 0; i < 2; ++i) {
            co_await wait;
            Mark("tick");
        }
        co_await WaitForSeconds(0);  // zero still waits for the next frame
        Mark("zero");
    };
    owner->StartCoroutine(routine());
    Frames(70);
    EXPECT_EQ(marks, (std::vector<std::string>{"tick@30", "tick@60", "zero@61"}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroButRealTimeWaitsDoNot) {
    auto scaled = [this]() -> Routine {
        co_await WaitForSeconds(0.1f);
        Mark("scaled");
    };
    auto real = [this]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        Mark("real");
    };
    owner->StartCoroutine(scaled());
    owner->StartCoroutine(real());
    // With game time stopped, only the real-time wait ends: 0.1 s is 6 frames. The scaled one
    // finishes after the scale is back at 1.
    Time::SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(marks, (std::vector<std::string>{"real@6"}));
    Time::SetTimeScale(1);
    Frames(10);
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(RoutineTest, OwnerDeactivationEndsRoutinesSilentlyAndForGood) {
    auto routine = [this]() -> Routine {
        for (;;) {
            co_await NextFrame();
            Mark("tick");
        }
    };
    owner->StartCoroutine(routine());
    Frames(2);
    owner->gameObject()->SetActive(false);
    // Turning the owner on again does not revive the routine, so the count stays at the two ticks
    // from before.
    owner->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(marks.size(), 2u);
    // Starting on an inactive owner does nothing.
    owner->gameObject()->SetActive(false);
    EXPECT_FALSE(owner->StartCoroutine(routine()));
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsRoutines) {
    auto routine = [this]() -> Routine {
        co_await NextFrame();
        Mark("ran");
    };
    owner->StartCoroutine(routine());
    owner->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(RoutineTest, StopFromInsideTheRoutineFinishesTheStepAndNeverResumes) {
    Coroutine self;
    // Captures self by reference because the handle exists only once StartCoroutine has returned.
    // The first wait is needed for that: the step before it runs inside the call, when self is
    // still empty.
    auto routine = [&]() -> Routine {
        co_await NextFrame();
        owner->StopCoroutine(self);
        Mark("rest of step");
        co_await NextFrame();
        Mark("never");
    };
    self = owner->StartCoroutine(routine());
    Frames(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"rest of step@1"}));
    owner->StopCoroutine(self);  // harmless on a stopped routine
    // An empty handle is accepted as well.
    owner->StopCoroutine(Coroutine());
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndAndStopWithTheirParent) {
    auto inner = [this](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        Mark("inner");
    };
    auto outer = [&]() -> Routine {
        co_await inner(2);
        Mark("outer");
        co_await inner(0);  // ends in its first step: no wait
        Mark("outer again");
        co_await inner(5);
        Mark("never");
    };
    Coroutine c = owner->StartCoroutine(outer());
    Frames(3);
    // The outer routine goes on in the same frame in which the inner one ends, and inner(0) never
    // waits, so all four marks fall in frame 2.
    EXPECT_EQ(marks, (std::vector<std::string>{"inner@2", "outer@2", "inner@2", "outer again@2"}));
    // The outer routine is now waiting on inner(5), which would leave its mark in frame 7.
    // Stopping the outer one ends both, so ten more frames add nothing.
    owner->StopCoroutine(c);
    Frames(10);
    EXPECT_EQ(marks.size(), 4u);
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyBeganWaiting) {
    // The name is taken by value so that the coroutine holds its own copy; a reference to the
    // temporary argument would dangle after the first wait.
    auto make = [this](std::string name) -> Routine {
        co_await NextFrame();
        Mark(name);
    };
    owner->StartCoroutine(make("b"));
    owner->StartCoroutine(make("a"));
    owner->StartCoroutine(make("c"));
    Frames(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"b@1", "a@1", "c@1"}));
}

TEST_F(RoutineTest, ErrorInARoutineEndsItAndIsReported) {
    auto routine = [this]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
        Mark("never");
    };
    // Set up before the routine starts, so that the reported error is caught in the log and does
    // not end the test.
    furrow::log::Capture capture;
    Coroutine c = owner->StartCoroutine(routine());
    Frames(2);
    EXPECT_TRUE(capture.Contains("routine broke"));
    EXPECT_FALSE(c.IsRunning());
}

}  // namespace
}  // namespace furrow
