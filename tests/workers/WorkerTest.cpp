/*
 * Checks the farm worker's state machine on a small built farm: which state and tool follow from
 * the farm's state, when the worker moves or waits, and what being hired changes. Tests wake the
 * worker with EnableWorker and then either read the result at once, for changes made within the
 * call, or run frames until the farm has moved on. Several force the worker back to disabled
 * between steps, which gives each step the same starting point. The last test covers the station
 * job, a coroutine that runs on the worker apart from these states.
 */
#include <algorithm>

#include "engine/time/Routine.h"
#include "workers/WorkerFixture.h"

namespace furrow {
namespace {

using S = FarmState::StateEnum;

// The farm is ready before each test, but the worker is not: tests call BuildWorker themselves,
// because they differ in whether it starts hired.
class WorkerStatesTest : public testing::WorkerTest {
protected:
    void SetUp() override {
        WorkerTest::SetUp();
        StartWorkerFarm();
    }
    // Frames until the worker is in `state`; -1 when it never gets there.
    int FramesUntilState(WorkerState* state, int limit = 3000) {
        return FramesUntil([&] { return StateNow() == state; }, limit);
    }
};

TEST_F(WorkerStatesTest, AHiredWorkerWorksWholeCyclesWithTheToolEachFarmStateCallsFor) {
    BuildWorker(true);
    // Even a hired worker starts out disabled and has to be woken.
    ASSERT_EQ(StateNow(), disabled);
    worker->EnableWorker();

    // The second pass starts from wherever the first one ended, so it also shows that nothing left
    // over from a cycle blocks the next.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_EQ(StateNow(), seeding);
        EXPECT_EQ(WorkerToolKind(), &seederKind);
        EXPECT_TRUE(worker->Patrol());
        // The worker's state is awaited and the farm's state is checked afterwards, which shows
        // that the worker moves on when the farm does.
        ASSERT_GE(FramesUntilState(watering), 0);
        EXPECT_EQ(FarmStateNow(), S::seeded);
        EXPECT_EQ(WorkerToolKind(), &watererKind);
        ASSERT_GE(FramesUntilState(harvesting), 0);
        EXPECT_EQ(FarmStateNow(), S::watered);
        EXPECT_EQ(WorkerToolKind(), &harvesterKind);
        ASSERT_GE(FramesUntilState(disabled), 0);
        EXPECT_EQ(FarmStateNow(), S::resting);
        EXPECT_EQ(workerTools->EquippedTool(), nullptr);
        EXPECT_FALSE(worker->Patrol());
        EXPECT_GT(drops, 0);  // the produce lies on the farm for someone else to take

        // Back at its spot with the free sign up, it waits for its produce to be taken.
        EXPECT_GE(FramesUntil([&] { return Distance(WorkerAt(), kIdleSpot) < 0.3f; }), 0);
        EXPECT_TRUE(freeSign->ActiveSelf());
        // Time alone must not wake the worker while its produce is still lying there.
        Frames(120);
        EXPECT_EQ(StateNow(), disabled);
        CollectDrops();
        // No frame runs after CollectDrops, so the change to idle has to happen within the last
        // pick-up call.
        EXPECT_EQ(StateNow(), idle);
        EXPECT_FALSE(freeSign->ActiveSelf());
        ASSERT_GE(FramesUntilState(seeding), 0);
        EXPECT_EQ(FarmStateNow(), S::empty);
    }
}

TEST_F(WorkerStatesTest, TheWorkerDrivesToEveryPatchToFinishAJob) {
    BuildWorker(true);
    worker->EnableWorker();
    const std::vector<Vector3> circuit = worker->Waypoints();
    // Equal sizes together with a count of one for each patch mean that the circuit holds the
    // patch centres and nothing else.
    ASSERT_EQ(circuit.size(), patches.size());
    for (FarmPatch* patch : patches)
        EXPECT_EQ(std::count(circuit.begin(), circuit.end(), patch->transform()->Position()), 1);

    std::vector<bool> visited(patches.size(), false);
    // The predicate also records visits while it is being polled. It ends when the farm leaves
    // empty, so the visits all belong to the seeding job.
    const int frames = FramesUntil([&] {
        for (size_t i = 0; i < patches.size(); ++i)
            if (Distance(WorkerAt(), patches[i]->transform()->Position()) < kToolReach) visited[i] = true;
        return FarmStateNow() != S::empty;
    });
    // A negative result means that seeding never finished, in which case the visits would prove
    // little.
    ASSERT_GE(frames, 0);
    EXPECT_TRUE(std::all_of(visited.begin(), visited.end(), [](bool v) { return v; }));
}

TEST_F(WorkerStatesTest, AnUnhiredWorkerStaysAtItsSpotWhateverWakesIt) {
    BuildWorker(false);
    auto* action = workerObject->AddComponent<TimedAction_Worker>();
    action->disabledState = disabled;
    worker->EnableWorker();
    EXPECT_EQ(StateNow(), disabled);
    EXPECT_FALSE(action->CanRun());
    // Run is called although CanRun refused, to show that an unhired worker stays put even when a
    // caller skips the check.
    action->Run();
    EXPECT_EQ(StateNow(), disabled);
    farm->onResourcesPicked.Invoke();  // "all produce taken" wakes only hired workers
    EXPECT_EQ(StateNow(), disabled);
    // The farm and its plants are checked after 300 frames as well, in case work begins late
    // without a change of state being seen earlier.
    Frames(300);
    EXPECT_EQ(FarmStateNow(), S::empty);
    EXPECT_EQ(Count(&Plant::IsSeeded), 0);

    // Setting the flag is enough for the same action to be accepted; nothing has to be rebuilt.
    worker->HasActivated = true;
    EXPECT_TRUE(action->CanRun());
    action->Run();
    EXPECT_EQ(StateNow(), seeding);
    EXPECT_FALSE(action->CanRun());  // only from the disabled state
}

// Enable picks the state for whatever the farm is doing at that moment.
TEST_F(WorkerStatesTest, EnablingGoesStraightToTheStateForTheFarmsStateNow) {
    BuildWorker(true);
    struct Case {
        FarmState* farmState;
        WorkerState* expected;
    };
    const Case cases[] = {{empty, seeding}, {seeded, watering}, {watered, harvesting}, {resting, idle}};
    for (const Case& c : cases) {
        // The worker is disabled before the farm changes, so that no working state from the
        // previous case reacts to the change.
        worker->SetCurrentState(disabled);
        farm->ChangeState(c.farmState);
        worker->EnableWorker();
        EXPECT_EQ(StateNow(), c.expected);
        // A second call must not pick a state again or restart the current one.
        disabled->Enable();  // no longer current: nothing
        EXPECT_EQ(StateNow(), c.expected);
    }
}

TEST_F(WorkerStatesTest, AWorkerOnARestingFarmIdlesAndSeedsOnceItIsEmptyAgain) {
    BuildWorker(true);
    farm->ChangeState(resting);
    // The rest is raised from the fixture's 1.0 to 2.0, so that the worker can still be seen
    // idling after 90 frames.
    resting->duration = 2.0f;
    worker->EnableWorker();
    ASSERT_EQ(StateNow(), idle);
    EXPECT_FALSE(worker->Patrol());
    EXPECT_EQ(workerTools->EquippedTool(), nullptr);
    Frames(90);
    EXPECT_EQ(StateNow(), idle);
    EXPECT_LT(Distance(WorkerAt(), kIdleSpot), 0.3f);
    ASSERT_GE(FramesUntil([&] { return FarmStateNow() == S::empty; }), 0);
    // The farm has just become empty, and the worker is allowed one more frame to respond.
    Frames(1);
    EXPECT_EQ(StateNow(), seeding);
    EXPECT_EQ(WorkerToolKind(), &seederKind);
    EXPECT_TRUE(worker->Patrol());
}

TEST_F(WorkerStatesTest, TheFarmsRuleChoosesTheToolAndTheStatesOwnToolIsTheFallback) {
    BuildWorker(true);
    seeding->seeder = nullptr;  // the rule alone finds the worker's seeder
    worker->EnableWorker();
    EXPECT_EQ(workerTools->EquippedTool(), workerSeeder);

    // No frame runs in this test, so the farm stays empty and EnableWorker leads to seeding all
    // three times; just the source of the tool changes.
    worker->SetCurrentState(disabled);
    empty->toolType = &watererKind;  // the farm's state decides, not the worker's state
    worker->EnableWorker();
    EXPECT_EQ(workerTools->EquippedTool(), workerWaterer);

    worker->SetCurrentState(disabled);
    // With no kind named by the farm's state, the seeder held by the worker's own state is used.
    empty->toolType = nullptr;
    seeding->seeder = workerSeeder;
    worker->EnableWorker();
    EXPECT_EQ(workerTools->EquippedTool(), workerSeeder);
}

TEST_F(WorkerStatesTest, TheFreeSignAndTheDisabledEventFollowTheDisabledState) {
    BuildWorker(true);
    // The first entry happens at creation; the sign is put away before the first frame.
    EXPECT_FALSE(freeSign->ActiveSelf());
    int entries = 0;
    // The listener is added after the entry made at creation, so that one is not counted and the
    // total starts at 0.
    disabled->OnEnterToDisabledState().Add(DelegateKey::Tagged(this, 1), [&] { ++entries; });
    worker->EnableWorker();
    EXPECT_FALSE(freeSign->ActiveSelf());
    worker->SetCurrentState(disabled);
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(freeSign->ActiveSelf());

    disabled->SetEnabled(false);  // clears its listeners
    disabled->SetEnabled(true);
    worker->EnableWorker();
    worker->SetCurrentState(disabled);
    // The state was entered once more, yet the count stays at 1, because switching the component
    // off dropped the listener and switching it on did not restore it.
    EXPECT_EQ(entries, 1);
}

TEST_F(WorkerStatesTest, TheStationsJobRunsOnTheWorkerAndStopsWithIt) {
    BuildWorker(false);
    int steps = 0;
    // The coroutine reads its captures through the lambda object, so job is a named local that
    // outlives the coroutines started from it. A temporary lambda would leave them with dangling
    // captures.
    auto job = [&]() -> Routine {
        // The job never finishes by itself, so a counter that stands still means it was stopped.
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    };
    worker->StartStationJob(job());
    Frames(3);
    EXPECT_TRUE(worker->StationCoroutine().IsRunning());
    worker->StopStationJob();
    const int stoppedAt = steps;
    Frames(3);
    EXPECT_EQ(steps, stoppedAt);
    // After a stop the worker's handle is empty, not merely a handle to a job that has ended.
    EXPECT_FALSE(worker->StationCoroutine());
    worker->StopStationJob();  // twice is harmless

    // A second job replaces the first.
    worker->StartStationJob(job());
    // The handle is copied before the second start, because the worker's own handle refers to the
    // new job afterwards.
    const Coroutine firstJob = worker->StationCoroutine();
    worker->StartStationJob(job());
    EXPECT_FALSE(firstJob.IsRunning());
    EXPECT_TRUE(worker->StationCoroutine().IsRunning());
    // Deactivating the worker's object must halt the job too, without a call to StopStationJob.
    workerObject->SetActive(false);
    const int hiddenAt = steps;
    Frames(3);
    EXPECT_EQ(steps, hiddenAt);
}

}  // namespace
}  // namespace furrow
