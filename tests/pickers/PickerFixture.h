/*
 * Sets up a small world and assembles one complete picker in it for the tests to drive. SetUp
 * makes the mesh and the silo; a test then calls Patrol, BuildPicker and Run, and reads the
 * results through the member pointers. BuildPicker ends with a frame of its own, so patrol points
 * and other scenery the picker needs from the start must exist before it is called.
 */
#pragma once
// A picker worker on a flat navigation mesh beside the pickup fixture's farm: its agent,
// mover, inventory, collector, states and patrol points, and a silo spot to deliver to.
// Frames are 1/60 s unless a test steps otherwise.
#include <memory>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Prefs.h"
#include "game/core/SimpleTrigger.h"
#include "game/produce/WorkerInventory.h"
#include "game/stations/PickerPatrolPoints.h"
#include "game/stations/WorkerPickUpManager.h"
#include "game/stations/WorkerPickerState_GoToFarm.h"
#include "game/stations/WorkerPickerState_Idle.h"
#include "game/stations/WorkerPickerState_Pick.h"
#include "game/stations/WorkerPickerState_SellResources.h"
#include "game/stations/Worker_Picker.h"
#include "game/vehicle/Mover.h"
#include "pickups/PickupFixture.h"

namespace furrow::testing {

class PickerTest : public PickupTest {
public:
    void SetUp() override {
        PickupTest::SetUp();
        nav = std::make_unique<NavigationSystem>(*engine);
        GameObject* ground = GameObject::Create("Ground");
        // The slab is 0.5 thick, so its centre at -0.25 puts the walkable top at y 0; 80 across
        // gives a mesh out to about 40 each way.
        ground->transform()->SetPosition(Vector3(0.0f, -0.25f, 0.0f));
        auto* source = ground->AddComponent<NavMeshSource>();
        source->kind = NavMeshSource::Kind::Walkable;
        source->size = Vector3(80.0f, 0.5f, 80.0f);
        // Comes after the source has its kind and size, so that the baked mesh includes this
        // ground.
        nav->Rebake();
        Prefs::SetInt("HasBoughtWorker_0", 1);
        silo = GameObject::Create("Silo")->transform();
        silo->SetPosition(Vector3(0.0f, 0.0f, -20.0f));
    }
    void TearDown() override {
        // The navigation system was built on the engine, so it goes before the base fixture takes
        // its world down.
        nav.reset();
        PickupTest::TearDown();
    }
    void Run(int frames, float dt = 1.0f / 60.0f) { engine->RunFrames(frames, dt); }

    // Patrol points at the given spots; the picker wanders between them.
    void Patrol(const std::vector<Vector3>& spots) {
        auto* points = GameObject::Create("Patrol")->AddComponent<PickerPatrolPoints>();
        for (const Vector3& p : spots) {
            Transform* t = GameObject::Create("Point")->transform();
            t->SetPosition(p);
            points->patrolPoints.emplace_back(t);
        }
    }

    // Live after one frame, at `at` facing +z; speeds in the worker's units (per physics step
    // distance × 60 = units per second).
    void BuildPicker(const Vector3& at, float angularSpeed = 360.0f, float unitsPerSecond = 4.0f) {
        GameObject* go = GameObject::Create("Picker");
        // Kept inactive until the references below are filled in; an active object could start its
        // components with null pointers.
        go->SetActive(false);
        go->transform()->SetPosition(at);
        // A separate object, not a child of the picker, so the idle spot stays put when the picker
        // walks off.
        home = GameObject::Create("Home")->transform();
        home->SetPosition(at);
        body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true, true, true);
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        agent = go->AddComponent<NavMeshAgent>();
        // With both off the agent only plans; the worker and mover move and turn the body, and the
        // two do not fight over the transform.
        agent->updatePosition = false;
        agent->updateRotation = false;
        mover = go->AddComponent<Tamarind::Movement::Mover>();
        inventory = go->AddComponent<WorkerInventory>();
        auto* trigger = go->AddComponent<SimpleTrigger>();
        GameObject* collectorObject = GameObject::Create("Collector");
        collectorObject->transform()->SetParent(go->transform(), false);
        auto* sphere = collectorObject->AddComponent<SphereCollider>();
        sphere->SetRadius(1.0f);
        sphere->SetIsTrigger(true);
        auto* listener = collectorObject->AddComponent<OnTriggerEnterListener>();
        picks = go->AddComponent<WorkerPickUpManager>();
        picks->pickupAbsorbDuration = 0.0f;
        picks->onTriggerEnterListener = listener;

        idle = go->AddComponent<WorkerPickerState_Idle>();
        toFarm = go->AddComponent<WorkerPickerState_GoToFarm>();
        pick = go->AddComponent<WorkerPickerState_Pick>();
        sell = go->AddComponent<WorkerPickerState_SellResources>();
        toFarm->simpleTrigger = trigger;
        pick->resourceLayer = LayerMask{1u};  // the fixture's pickups are on layer 0
        pick->searchRadiousOffset = 1.5f;
        worker = go->AddComponent<Worker_Picker>();
        // Each state needs its way back to the worker before activation, because idle is entered
        // as the initial state.
        for (WorkerPickerState* s : std::initializer_list<WorkerPickerState*>{idle, toFarm, pick, sell})
            s->worker = worker;
        worker->initialState = idle;
        worker->inventoryItems.emplace_back(&item);
        worker->state_Idle = idle;
        worker->state_Pick = pick;
        worker->goToFarm = toFarm;
        worker->sellResources = sell;
        worker->resourcePurchaserStation = silo;
        worker->idleTransform = home;
        worker->myInventory = inventory;
        worker->agent = agent;
        worker->mover = mover;
        worker->angularSpeed = angularSpeed;
        // The default of 4 units per second is stored as 240, the same on and off the farm.
        worker->linearSpeed = worker->farmLinearSpeed = unitsPerSecond * 60.0f;
        worker->maxInventoryCapacity = 20;
        go->SetActive(true);
        Run(1);
    }
    // Heading in degrees: 0 along +z, 90 along +x. The result lies between -180 and 180, so a
    // difference taken across the back jumps: from 170 to -170 reads as -340, not 20. Needs
    // BuildPicker first, as worker is null until then.
    float Yaw() const {
        const Vector3 f = worker->transform()->Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }

    // The one object owned here; the raw pointers below refer to objects and components that live
    // in the engine's world.
    std::unique_ptr<NavigationSystem> nav;
    Transform* silo = nullptr;
    Transform* home = nullptr;
    Rigidbody* body = nullptr;
    NavMeshAgent* agent = nullptr;
    Tamarind::Movement::Mover* mover = nullptr;
    WorkerInventory* inventory = nullptr;
    WorkerPickUpManager* picks = nullptr;
    WorkerPickerState_Idle* idle = nullptr;
    WorkerPickerState_GoToFarm* toFarm = nullptr;
    WorkerPickerState_Pick* pick = nullptr;
    WorkerPickerState_SellResources* sell = nullptr;
    Worker_Picker* worker = nullptr;
};

}  // namespace furrow::testing
