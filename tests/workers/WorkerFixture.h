/*
 * Extends the tool fixture with walkable ground and a worker whose states are wired by hand, so
 * that worker tests run without level content. A test calls StartWorkerFarm first and BuildWorker
 * second, because the worker is parented to the farm and uses its tool kinds. From then on the
 * test wakes the worker and runs frames, reading the outcome through StateNow, WorkerToolKind and
 * WorkerAt. The drops counter links the farm's produce to CollectDrops, which reports it as
 * picked.
 */
#pragma once
// A farm on a navigation mesh, its patches a few units apart, and a farm worker under it with
// its own tools, manager, states and idle spot. Drops are counted instead of flying, and
// CollectDrops stands in for whoever picks them up.
#include <memory>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/farming/FarmState_Resting.h"
#include "game/stations/TimedAction_Worker.h"
#include "game/stations/Worker.h"
#include "game/stations/WorkerState_Disabled.h"
#include "game/stations/WorkerState_Harvesting.h"
#include "game/stations/WorkerState_Idle.h"
#include "game/stations/WorkerState_Seeding.h"
#include "game/stations/WorkerState_Watering.h"
#include "game/vehicle/Movement_NavMesh.h"
#include "tools/ToolFixture.h"

namespace furrow::testing {

class WorkerTest : public ToolTest {
public:
    static constexpr float kPatchSpacing = 4.0f;
    // The reach is below kPatchSpacing, so from the centre of one patch the centre of the next, 4
    // units away, is out of range and the worker has to travel.
    static constexpr float kToolReach = 3.4f;
    // This lies 10 units from the world origin (8 and 6 along the two axes), well beyond the
    // tools' reach of 3.4 from there.
    inline static const Vector3 kIdleSpot{-8.0f, 0.0f, -6.0f};

    void SetUp() override {
        ToolTest::SetUp();
        // The base SetUp must run first, as the navigation system is built on the engine it
        // provides.
        nav = std::make_unique<NavigationSystem>(*engine);
        GameObject* ground = GameObject::Create("Ground");
        // A slab 0.5 thick centred at -0.25 has its top at y = 0, the height of the idle spot.
        ground->transform()->SetPosition(Vector3(0.0f, -0.25f, 0.0f));
        auto* source = ground->AddComponent<NavMeshSource>();
        source->kind = NavMeshSource::Kind::Walkable;
        source->size = Vector3(60.0f, 0.5f, 60.0f);
        // The bake comes after the source's kind and size are set, so that the mesh includes the
        // ground.
        nav->Rebake();
        // The hook is static and so serves whichever farm drops produce. One call counts as one
        // drop, whatever its integer argument.
        Farm::PickupDropper = [this](Farm*, const Vector3&, int) { ++drops; };
    }
    // The navigation system goes before its engine.
    void TearDown() override {
        nav.reset();
        ToolTest::TearDown();
    }

    // A farm of three patches of `width` plants, kPatchSpacing apart along z.
    void StartWorkerFarm(int width = 4) {
        BuildFarm({width, width, width}, plantHealth);
        // Each state names the tool it needs; resting needs none.
        empty->toolType = &seederKind;
        seeded->toolType = &watererKind;
        watered->toolType = &harvesterKind;
        for (size_t i = 0; i < patches.size(); ++i)
            patches[i]->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, kPatchSpacing * i));
        // A short rest keeps tests that run whole cycles quick. A test that needs a longer one
        // sets its own value.
        resting->duration = 1.0f;
        reporter->ReportUnlocked();
        Frames(1);
        // The plants' collider objects get a layer, a small sphere and a pointer back to their
        // plant, which lets a tool that finds the collider reach the plant itself.
        for (Plant* plant : Plants()) {
            GameObject* c = plant->colliders.Get();
            c->SetLayer(kPlantLayer);
            c->AddComponent<SphereCollider>()->SetRadius(0.2f);
            c->AddComponent<PlantPointer>()->plant = plant;
        }
    }

    // The worker at its idle spot under the farm, unhired unless asked; live after one frame.
    void BuildWorker(bool hired = false) {
        workerObject = GameObject::Create("Worker");
        // The object stays inactive until the end of this method, so its components do not start
        // while their references are still unset.
        workerObject->SetActive(false);
        workerObject->transform()->SetParent(farm->transform(), false);
        // The position is set in world space after parenting, so the worker stands on kIdleSpot
        // wherever the farm is.
        workerObject->transform()->SetPosition(kIdleSpot);
        // The spot is an object of its own and not a child of the worker; as a child it would move
        // along with the worker and could never be returned to.
        idleSpot = GameObject::Create("IdleSpot")->transform();
        idleSpot->SetPosition(kIdleSpot);
        agent = workerObject->AddComponent<NavMeshAgent>();
        movement = workerObject->AddComponent<Movement_NavMesh>();
        movement->linearSpeed = 6.0f;
        movement->angularSpeed = 720.0f;
        workerTools = workerObject->AddComponent<ToolManager>();
        workerSeeder = MakeTool<Tool_Seeder>(workerObject, "Seeder", seederKind, 200);
        CapsuleAt(workerSeeder->gameObject(), workerSeeder);
        workerWaterer = MakeTool<Tool_Waterer>(workerObject, "Waterer", watererKind, 200);
        workerWaterer->sphereCastPos = workerWaterer->transform();
        // Water here, and damage on the harvester below, equal the plantHealth that
        // StartWorkerFarm builds the farm with.
        workerWaterer->waterAmount = plantHealth;
        workerHarvester = MakeTool<Tool_Harvester>(workerObject, "Harvester", harvesterKind, 200);
        CapsuleAt(workerHarvester->gameObject(), workerHarvester);
        workerHarvester->damage = plantHealth;
        // Each reaches one patch from its centre and nothing from the idle spot.
        for (Tool* t : std::initializer_list<Tool*>{workerSeeder, workerWaterer, workerHarvester}) {
            t->toolRadious = kToolReach;
            t->gameObject()->SetActive(false);
        }

        disabled = workerObject->AddComponent<WorkerState_Disabled>();
        idle = workerObject->AddComponent<WorkerState_Idle>();
        seeding = workerObject->AddComponent<WorkerState_Seeding>();
        watering = workerObject->AddComponent<WorkerState_Watering>();
        harvesting = workerObject->AddComponent<WorkerState_Harvesting>();
        freeSign = Child(workerObject, "FreeSign");
        disabled->idlePosition = idleSpot;
        // The disabled state holds one target for each farm state, so a worker that is woken joins
        // the cycle at the job the farm needs at that moment.
        disabled->emptyState = seeding;
        disabled->seededState = watering;
        disabled->wateredState = harvesting;
        disabled->restingState = idle;
        disabled->freeSignObject = freeSign;
        idle->idlePosition = idleSpot;
        // The states form a ring: seeding, watering, harvesting, disabled, then idle and seeding
        // again.
        idle->nextState = seeding;
        seeding->seeder = workerSeeder;
        seeding->nextState = watering;
        watering->waterer = workerWaterer;
        watering->nextState = harvesting;
        harvesting->harvester = workerHarvester;
        // Harvesting leads to disabled and not to idle, so the worker waits there until its
        // produce has been picked.
        harvesting->nextState = disabled;

        worker = workerObject->AddComponent<Worker>();
        worker->initialState = disabled;
        worker->workerState_Disabled = disabled;
        // The flag is set before activation, so the worker already has it when it starts. Being
        // hired does not wake it; tests call EnableWorker for that.
        worker->HasActivated = hired;
        workerObject->SetActive(true);
        Frames(1);
    }

    // Every drop so far picked up, as the player or a picker would.
    void CollectDrops() {
        // The farm is told once for each counted drop, and the counter ends at 0. With no drops
        // the farm is not called at all.
        for (; drops > 0; --drops) farm->OnResourcePicked();
    }

    WorkerState* StateNow() const { return worker->CurrentState(); }
    // Empty hands give null, so a test can compare kinds without first checking for a tool.
    ToolTypeEnum* WorkerToolKind() const {
        Tool* t = workerTools->EquippedTool();
        return t ? t->Type() : nullptr;
    }
    Vector3 WorkerAt() const { return workerObject->transform()->Position(); }

    std::unique_ptr<NavigationSystem> nav;
    int drops = 0;
    // This and the pointers below stay null until BuildWorker runs. They do not own what they
    // point to.
    GameObject* workerObject = nullptr;
    Transform* idleSpot = nullptr;
    NavMeshAgent* agent = nullptr;
    Movement_NavMesh* movement = nullptr;
    ToolManager* workerTools = nullptr;
    Tool_Seeder* workerSeeder = nullptr;
    Tool_Waterer* workerWaterer = nullptr;
    Tool_Harvester* workerHarvester = nullptr;
    WorkerState_Disabled* disabled = nullptr;
    WorkerState_Idle* idle = nullptr;
    WorkerState_Seeding* seeding = nullptr;
    WorkerState_Watering* watering = nullptr;
    WorkerState_Harvesting* harvesting = nullptr;
    GameObject* freeSign = nullptr;
    Worker* worker = nullptr;
};

}  // namespace furrow::testing
