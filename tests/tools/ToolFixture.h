/*
 * Builds a farm and a three-tool vehicle for tests, and passes the farm's volume to the trigger
 * listeners in place of physics. StartToolFarm comes before BuildVehicle where plant health
 * matters, since the first records it and the second copies it into the waterer. The tool kinds
 * and saved values are members whose addresses go to the farm states, the tools and the resource
 * registry, so a change to one is seen by its holders. Both builders step a frame themselves.
 */
#pragma once
// A farm whose plants carry colliders on the plant layer, a vehicle with one tool of each
// kind, a manager and a selector, and the farm's trigger volume to drive in and out of.
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "farming/FarmFixture.h"
#include "game/core/GameResourceManager.h"
#include "game/core/GameResources.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/core/OnTriggerExitListener.h"
#include "game/core/OnTriggerStayListener.h"
#include "game/farming/FarmPointer.h"
#include "game/farming/PlantPointer.h"
#include "game/farming/ToolManager.h"
#include "game/farming/ToolSelector.h"
#include "game/farming/ToolTypeEnum.h"
#include "game/farming/Tool_Harvester.h"
#include "game/farming/Tool_Seeder.h"
#include "game/farming/Tool_Waterer.h"

namespace furrow::testing {

class ToolTest : public FarmTest {
public:
    static constexpr int kPlantLayer = 9;
    static constexpr float kInterval = 0.5f;
    // Has to change together with kInterval: 0.5 seconds times 60 is 30. Tests step a few frames
    // less or more than this to land clearly on one side of a tick.
    static constexpr int kIntervalFrames = 30;  // at 60 frames a second

    void SetUp() override {
        FarmTest::SetUp();
        physics = PhysicsSystem::Install(*engine);
        seederKind.toolType = ToolType::Seeder;
        watererKind.toolType = ToolType::Waterer;
        harvesterKind.toolType = ToolType::Harvester;
        capacity.defaultValue = 10;
        GameObject* values = GameObject::Create("Values");
        // Stays inactive until all five pointers are set, so that nothing done on activation can
        // meet a null field.
        values->SetActive(false);
        auto* registry = values->AddComponent<GameResourceManager>();
        registry->cash = &cash;
        registry->levelNumber = &level;
        registry->playerMaxCapacity = &capacity;
        registry->playerResourceCount = &count;
        registry->playerSpeed = &speed;
        values->SetActive(true);
    }
    void TearDown() override {
        FarmTest::TearDown();
        physics.reset();
    }

    // A farm of `rows`, each plant with a collider on the plant layer, and its trigger volume.
    void StartToolFarm(std::vector<int> rows, bool locked = false, int maxHealth = 10) {
        // BuildVehicle copies this into waterAmount. A farm started with 1000 gives a waterer of
        // 1000, while a vehicle built before the farm would keep the earlier value, 10 by default.
        plantHealth = maxHealth;
        BuildFarm(std::move(rows), plantHealth);
        // Each state names the tool it needs; resting needs none.
        empty->toolType = &seederKind;
        seeded->toolType = &watererKind;
        watered->toolType = &harvesterKind;
        if (locked) {
            reporter->data.isObjectLockedByDefault = true;
            reporter->data.prefsKey = "farm";
            reporter->data.unlockPrice = 5;
        } else {
            reporter->ReportUnlocked();
        }
        Frames(1);
        for (Plant* plant : Plants()) {
            GameObject* c = plant->colliders.Get();
            // The layer has to match the mask in MakeTool, 1u << 9 or 512, for a tool's query to
            // list this collider. The PlantPointer then leads from the collider back to its plant.
            c->SetLayer(kPlantLayer);
            c->AddComponent<SphereCollider>()->SetRadius(0.2f);
            c->AddComponent<PlantPointer>()->plant = plant;
        }
        GameObject* volume = GameObject::Create("FarmVolume");
        volume->AddComponent<BoxCollider>()->SetSize(Vector3(50.0f));
        volume->GetComponent<BoxCollider>()->SetIsTrigger(true);
        volume->AddComponent<FarmPointer>()->farm = farm;
        farmVolume = volume->GetComponent<BoxCollider>();
    }

    template <class T>
    T* MakeTool(GameObject* parent, const char* name, ToolTypeEnum& kind, int capacityPerTick) {
        // BuildVehicle makes its tools under an inactive parent. A caller with an active parent
        // has to switch the new tool off itself.
        GameObject* go = Child(parent, name);
        auto* tool = go->AddComponent<T>();
        tool->type = &kind;
        tool->interval = kInterval;
        tool->plantsLayer = LayerMask{1u << kPlantLayer};
        tool->maxToolCapacity = capacityPerTick;
        tool->toolRadious = 100.0f;  // covers the whole farm
        return tool;
    }
    // Neither end is given a position of its own, so the reach comes from toolRadious and not from
    // the capsule's length.
    template <class T>
    static void CapsuleAt(GameObject* go, T* tool) {
        tool->capsulStartPoint = Child(go, "Start")->transform();
        tool->capsulEndPoint = Child(go, "End")->transform();
    }

    // The vehicle at the origin with its three tools.
    void BuildVehicle(int capacityPerTick = 200) {
        vehicle = GameObject::Create("Vehicle");
        // Kept inactive until the selector has its tools and listeners, so that activation works
        // on a complete vehicle. After the frame at the end all three tools are put away.
        vehicle->SetActive(false);
        manager = vehicle->AddComponent<ToolManager>();
        enter = vehicle->AddComponent<OnTriggerEnterListener>();
        stay = vehicle->AddComponent<OnTriggerStayListener>();
        exit = vehicle->AddComponent<OnTriggerExitListener>();
        seeder = MakeTool<Tool_Seeder>(vehicle, "Seeder", seederKind, capacityPerTick);
        CapsuleAt(seeder->gameObject(), seeder);
        waterer = MakeTool<Tool_Waterer>(vehicle, "Waterer", watererKind, capacityPerTick);
        waterer->sphereCastPos = waterer->transform();
        waterer->waterAmount = plantHealth;
        harvester = MakeTool<Tool_Harvester>(vehicle, "Harvester", harvesterKind, capacityPerTick);
        CapsuleAt(harvester->gameObject(), harvester);
        harvester->damage = 1;
        selector = vehicle->AddComponent<ToolSelector>();
        selector->tools = {seeder, waterer, harvester};
        selector->onTriggerEnterListener = enter;
        selector->onTriggerStayListener = stay;
        selector->onTriggerExitListener = exit;
        vehicle->SetActive(true);
        Frames(1);
    }

    // What physics would deliver to the vehicle's listeners.
    void Enter() { enter->OnTriggerEnter(farmVolume); }
    void Stay() { stay->OnTriggerStay(farmVolume); }
    void Leave() { exit->OnTriggerExit(farmVolume); }

    Tool* Equipped() const { return manager->EquippedTool(); }
    int Count(bool (Plant::*pred)() const) const {
        int n = 0;
        for (Plant* p : Plants()) n += (p->*pred)() ? 1 : 0;
        return n;
    }
    // Writes even when the count is already at the maximum, since each such write sends the full
    // signal again and tests rely on that.
    void FillCargo() { PlayerResourceCount::SetValue(PlayerMaxCapacity::Value()); }

    std::unique_ptr<PhysicsSystem> physics;
    ToolTypeEnum seederKind, watererKind, harvesterKind;
    Cash cash;
    LevelNumber level;
    PlayerMaxCapacity capacity;
    PlayerResourceCount count;
    PlayerSpeed speed;
    int plantHealth = 10;
    BoxCollider* farmVolume = nullptr;
    // Plain pointers to objects the engine owns. Teardown does not set them back to null, so a
    // test that calls TearDown and SetUp in its middle must build again before using them.
    GameObject* vehicle = nullptr;
    ToolManager* manager = nullptr;
    OnTriggerEnterListener* enter = nullptr;
    OnTriggerStayListener* stay = nullptr;
    OnTriggerExitListener* exit = nullptr;
    Tool_Seeder* seeder = nullptr;
    Tool_Waterer* waterer = nullptr;
    Tool_Harvester* harvester = nullptr;
    ToolSelector* selector = nullptr;
};

}  // namespace furrow::testing
