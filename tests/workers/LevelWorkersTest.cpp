// The shipped level's farm workers, from the real content.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmState_Empty.h"
#include "game/farming/FarmState_Seeded.h"
#include "game/farming/FarmState_Watered.h"
#include "game/farming/Tool.h"
#include "game/farming/ToolManager.h"
#include "game/farming/ToolTypeEnum.h"
#include "game/produce/FarmPickupDropper.h"
#include "game/farming/Tool_Harvester.h"
#include "game/farming/Tool_Seeder.h"
#include "game/farming/Tool_Waterer.h"
#include "game/stations/Worker.h"
#include "game/stations/WorkerState_Disabled.h"
#include "game/stations/WorkerState_Harvesting.h"
#include "game/stations/WorkerState_Idle.h"
#include "game/stations/WorkerState_Seeding.h"
#include "game/stations/WorkerState_Watering.h"
#include "game/vehicle/VehicleMovement.h"
#include "support/FirstFarmSave.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;
using S = FarmState::StateEnum;

// Runs a full GameSession on the default content with a first-farm save in a temporary directory,
// and hands each test the level's workers by object name. SetUp advances the session until level1
// is active. The tests then read the wiring as loaded, or change HasActivated and the vehicle's
// position and run frames to see how a worker responds. The Worker pointers are borrowed from the
// session's world, so they must not be used after TearDown resets it.
class LevelWorkersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of one another's saves.
        // Tests within one process reuse the path, which works because TearDown deletes it.
        save = fs::temp_directory_path() / ("furrow-workers-" + std::to_string(::getpid()));
        // The save has to exist before the session is built, since the session is pointed at this
        // directory through its options.
        furrow::testing::WriteFirstFarmPaidSave(save);
        GameSession::Options options;
        options.contentDir = GameSession::DefaultContentDir();
        options.saveDir = save;
        session = std::make_unique<GameSession>(options);
        // Installed once per process, and the farm fixtures of this program take it away.
        FarmPickupDropper::Install();
        World& world = session->GetEngine().GetWorld();
        // Loading takes a varying number of frames, so this stops as soon as level1 is active and
        // gives up after 900. The assertion below turns a timeout into a failure, and a fatal
        // failure in SetUp skips the test body.
        for (int i = 0; i < 900 && world.ActiveScene()->Name() != "level1"; ++i) session->RunFrames(1);
        ASSERT_EQ(world.ActiveScene()->Name(), "level1");
        session->RunFrames(2);
        world.ForEachLoadedObject(true, [&](GameObject* go) {
            // Workers are keyed by object name, so two with the same name would leave just the
            // later one in the map.
            if (auto* w = go->GetComponent<Worker>()) workers[go->Name()] = w;
            return true;
        });
    }
    void TearDown() override {
        // The session goes first because it was given this directory for its saves; removing the
        // directory under a live session could fail or let files reappear.
        session.reset();
        fs::remove_all(save);
    }

    std::unique_ptr<GameSession> session;
    fs::path save;
    // Looking up a missing name with [] inserts a null pointer, which is why the tests check the
    // result before using it.
    std::map<std::string, Worker*> workers;
};

TEST_F(LevelWorkersTest, EveryFarmHasAWorkerWithItsOwnToolsWaitingBesideTheFarm) {
    std::vector<std::string> farms;
    session->GetEngine().GetWorld().ForEachLoadedObject(true, [&](GameObject* go) {
        if (go->GetComponent<Farm>()) farms.push_back(go->Name());
        return true;
    });
    // With no farms the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(farms.empty());
    for (const std::string& farmName : farms) {
        SCOPED_TRACE(farmName);
        // The part after the first underscore is carried over: "Farm_Wheat" gives "Wheat" and so
        // "Worker_Wheat". A name without an underscore is used whole, because npos + 1 wraps to 0.
        const std::string name = "Worker_" + farmName.substr(farmName.find('_') + 1);
        ASSERT_TRUE(workers.count(name));
        Worker* worker = workers[name];
        GameObject* go = worker->gameObject();
        auto* farm = go->GetComponentInParent<Farm>();
        ASSERT_NE(farm, nullptr);
        EXPECT_EQ(farm->gameObject()->Name(), farmName);
        EXPECT_FALSE(worker->HasActivated);
        // Outside the farm's volume, so that it waits off the field.
        auto* volume = farm->gameObject()->GetComponent<BoxCollider>();
        ASSERT_NE(volume, nullptr);
        // The offset is compared with half the volume's size on x and z, and the larger excess
        // counts. With a size of 10 and an offset of 7 on x, the excess is 7 - 5 = 2, which
        // passes; being clear of the volume on one axis is enough.
        const Vector3 local = go->transform()->Position() - farm->transform()->Position();
        EXPECT_GT(std::max(std::abs(local.x) - volume->Size().x / 2, std::abs(local.z) - volume->Size().z / 2),
                  1.0f);
        // Each working state's own tool is the worker's, of the kind the farm's state names
        // (the farm may still be locked, so the worker has not gathered its tools yet).
        const std::pair<FarmState*, Tool*> tools[] = {
            {farm->farmState_Empty.Get(), go->GetComponent<WorkerState_Seeding>()->seeder.Get()},
            {farm->farmState_Seeded.Get(), go->GetComponent<WorkerState_Watering>()->waterer.Get()},
            {farm->farmState_Watered.Get(), go->GetComponent<WorkerState_Harvesting>()->harvester.Get()}};
        // Tool kinds are compared as pointers, so the tool and the farm state must refer to the
        // same kind object, not merely to two with equal contents.
        for (const auto& [state, tool] : tools) {
            ASSERT_NE(tool, nullptr);
            EXPECT_TRUE(tool->transform()->IsChildOf(go->transform()));
            ASSERT_NE(state->ToolType(), nullptr);
            EXPECT_EQ(tool->Type(), state->ToolType());
        }
        // Not the player's: the vehicle's tools stay with the vehicle.
        EXPECT_NE(go->Tag(), "Player");
    }
}

TEST_F(LevelWorkersTest, AHiredWheatWorkerWorksWholeCyclesWhileThePlayerStaysAway) {
    Worker* worker = workers["Worker_Wheat"];
    ASSERT_NE(worker, nullptr);
    Farm* farm = worker->GetFarm();
    ASSERT_NE(farm, nullptr);
    // The hired flag has to be set before EnableWorker, which leaves an unhired worker in its
    // disabled state.
    worker->HasActivated = true;
    worker->EnableWorker();

    // Farm states in the order first seen, and the tool the worker held in each.
    std::vector<S> seen;
    std::map<S, ToolType> toolIn;
    auto* vehicle = session->GetEngine().GetWorld().FindObjectOfType<VehicleMovement>();
    ASSERT_NE(vehicle, nullptr);
    const Vector3 parked = vehicle->transform()->Position();
    // This is 5400 frames, a budget for at least two whole cycles, with the farm's state sampled
    // after each one.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        session->RunFrames(1);
        const S s = farm->CurrentState()->State();
        // A state is added just when it differs from the last one, so the list holds transitions
        // and not frames.
        if (seen.empty() || seen.back() != s) seen.push_back(s);
        // Later frames overwrite earlier ones, so the map keeps the last tool held in each state.
        // Frames with empty hands leave no entry.
        if (Tool* t = worker->GetToolManager()->EquippedTool()) toolIn[s] = t->Type()->Type();
    }
    // The vehicle must not have drifted towards the farm, or the cycles could owe something to the
    // player.
    EXPECT_LT(Distance(vehicle->transform()->Position(), parked), 1.0f);
    const std::vector<S> cycle = {S::empty, S::seeded, S::watered, S::resting};
    // Two cycles of four states plus the first state of the third make 2 * 4 + 1 = 9 entries.
    ASSERT_GE(seen.size(), 9u) << "two whole cycles and the start of a third";
    // The expected order repeats every four entries, so entry 8 is checked against cycle[0], which
    // is empty.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % 4]) << i;
    EXPECT_EQ(toolIn[S::empty], ToolType::Seeder);
    EXPECT_EQ(toolIn[S::seeded], ToolType::Waterer);
    EXPECT_EQ(toolIn[S::watered], ToolType::Harvester);
    // count is used here because [] would add the very entry whose absence is being checked.
    EXPECT_FALSE(toolIn.count(S::resting));
}

TEST_F(LevelWorkersTest, StayingAMomentBesideAWaitingHiredWorkerWakesIt) {
    Worker* worker = workers["Worker_Wheat"];
    ASSERT_NE(worker, nullptr);
    WorkerState* disabled = worker->workerState_Disabled.Get();
    ASSERT_EQ(worker->CurrentState(), disabled);
    auto* vehicle = session->GetEngine().GetWorld().FindObjectOfType<VehicleMovement>();
    Rigidbody* body = vehicle->MyRigidbody();
    // The vehicle is placed 0.1 above the worker's own position, so the two overlap without any
    // driving.
    const Vector3 spot = worker->transform()->Position() + Vector3(0.0f, 0.1f, 0.0f);

    body->SetPosition(spot);  // not hired: nothing wakes it
    session->RunFrames(180);
    EXPECT_EQ(worker->CurrentState(), disabled);

    // The vehicle is moved 12 units away and given 10 frames to leave before the worker is hired.
    // Otherwise its earlier presence could wake the worker and hide what hiring alone does.
    body->SetPosition(spot + Vector3(0.0f, 0.0f, -12.0f));
    session->RunFrames(10);
    worker->HasActivated = true;  // hired, but waiting: the worker alone on its spot stays put
    session->RunFrames(180);
    EXPECT_EQ(worker->CurrentState(), disabled);

    // The 120 frames here are fewer than the 180 allowed in the two checks above, so those did not
    // pass merely for want of time.
    body->SetPosition(spot);
    session->RunFrames(120);
    // Just leaving the disabled state is required, since the state that follows depends on what
    // the farm is doing.
    EXPECT_NE(worker->CurrentState(), disabled);
}

}  // namespace
}  // namespace furrow
