/*
 * Builds a complete farm in code, so that farming tests can drive it through its states without
 * content files. BuildFarm makes the plant template, wires states, unlocking and patches together
 * and then activates the farm; StartFarm also unlocks it and runs one frame. After that, tests
 * seed, water or cut all plants through the helpers and step frames until a condition holds. The
 * raw pointers kept here refer to objects in the engine's world, so they must not be used after
 * teardown.
 */
#pragma once
// A headless farm: one farm object with its four states, unlock handle and patches, each
// patch a row of plants built from one plant template with three growth stages.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmDataContainer.h"
#include "game/farming/FarmPatch.h"
#include "game/farming/FarmState_Empty.h"
#include "game/farming/FarmState_Resting.h"
#include "game/farming/FarmState_Seeded.h"
#include "game/farming/FarmState_Watered.h"
#include "game/farming/Plant.h"
#include "game/farming/PlantGraphics.h"
#include "game/farming/PlantSpawner.h"
#include "game/farming/Scaler.h"
#include "game/unlocking/UnlockReporter.h"
#include "game/unlocking/UnlockableHandler.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

class FarmTest : public EngineTest {
public:
    using S = FarmState::StateEnum;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        LoadScenes({{"level", [](Scene&) {}}});
        // The dropper is static and would carry over from one test to the next, so it is cleared
        // on both sides of each test.
        Farm::PickupDropper = nullptr;
    }
    void TearDown() override {
        Farm::PickupDropper = nullptr;
        EngineTest::TearDown();
        // The clips go last, since the animation components hold raw pointers to them and are torn
        // down with the engine.
        clips.clear();
    }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        // Passing false keeps the child's local transform, so it sits at the parent's origin
        // instead of holding its world position.
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // Stages at thresholds 1.0, 0.6, 0.3 (fully grown first), each with scale range (1, 2).
    Plant* PlantTemplate(int maxHealth) {
        // The template lives in the prototype scene, so it is not itself one of the farm's plants;
        // the spawners make their plants from it.
        GameObject* go = world().PrototypeScene().CreateObject("Plant");
        auto* plant = go->AddComponent<Plant>();
        plant->maxHealth = maxHealth;
        plant->autoWaterDuration = 1.0f;
        auto add = [&](const std::string& name) {
            GameObject* c = world().PrototypeScene().CreateObject(name);
            c->transform()->SetParent(go->transform(), false);
            return c;
        };
        plant->unseededState.graphics = add("Unseeded")->AddComponent<PlantGraphics>();
        // The order matters: stages run from the highest threshold to the lowest, with the fully
        // grown one at 1.0 first.
        for (float threshold : {1.0f, 0.6f, 0.3f}) {
            Plant::NewPlantState state;
            state.graphics =
                add("Stage" + std::to_string(threshold))->AddComponent<PlantGraphics>();
            state.healthThreshold = threshold;
            state.scaleRange = {1.0f, 2.0f};
            plant->states.push_back(state);
        }
        plant->pivot = add("Pivot")->transform();
        auto* animation = add("Graphics")->AddComponent<Animation>();
        animation->playAutomatically = false;
        for (const char* name : {"TreeGraphics_Idle", "TreeGraphics_Watered"}) {
            // Each clip is allocated separately, so the raw pointer handed to the animation stays
            // valid when the vector grows.
            clips.push_back(std::make_unique<AnimationClip>());
            clips.back()->SetName(name);
            clips.back()->length = 1.0f;
            animation->clips.push_back(clips.back().get());
        }
        plant->graphicAnimation = animation;
        plant->colliders = add("Colliders");
        auto* scaler = add("Scaler")->AddComponent<Scaler>();
        scaler->targetScale = Vector3(3.0f);
        plant->scaler = scaler;
        return plant;
    }

    // Builds the farm inactive, so that every part exists before its creation step.
    void BuildFarm(std::vector<int> rows, int maxHealth = 10) {
        // Call this once per test: the spawner and patch lists are appended to and not cleared.
        plantTemplate = PlantTemplate(maxHealth);
        GameObject* go = GameObject::Create("Farm");
        go->SetActive(false);
        empty = go->AddComponent<FarmState_Empty>();
        seeded = go->AddComponent<FarmState_Seeded>();
        watered = go->AddComponent<FarmState_Watered>();
        resting = go->AddComponent<FarmState_Resting>();
        data = go->AddComponent<FarmDataContainer>();
        reporter = go->AddComponent<UnlockReporter>();
        // Not locked by default, yet StartFarm still reports the unlock, and that report is what
        // sets the farm going.
        reporter->data.isObjectLockedByDefault = false;
        auto* handler = go->AddComponent<UnlockableHandler>();
        handler->unlocker = reporter;
        data->unlockableHandler = handler;
        farm = go->AddComponent<Farm>();
        farm->farmState_Empty = empty;
        farm->farmState_Seeded = seeded;
        farm->farmState_Watered = watered;
        farm->farmState_Resting = resting;
        farm->initialState = empty;
        farm->data = data;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The child is parented under the inactive farm before it gets components, so nothing
            // on it starts early.
            GameObject* patchObject = Child(go, "Patch" + std::to_string(i));
            auto* spawner = patchObject->AddComponent<PlantSpawner>();
            spawner->timing = PlantSpawner::TimingEnum::NON;
            spawner->prefabs = {plantTemplate};
            // Each entry of rows is one patch: rows of {3, 2} give a patch with three plants and
            // one with two.
            spawner->gridSize = {rows[i], 1, 1};
            spawner->delay = 0.0f;
            spawners.push_back(spawner);
            patches.push_back(patchObject->AddComponent<FarmPatch>());
        }
        // Activation comes last, when the states, data and patches are all linked.
        go->SetActive(true);
    }

    // The usual start: the farm unlocks, then its first frame enters the empty state.
    void StartFarm(std::vector<int> rows, int maxHealth = 10) {
        BuildFarm(std::move(rows), maxHealth);
        reporter->ReportUnlocked();
        Frames(1);
    }

    const std::vector<Plant*>& Plants() const { return farm->Plants(); }
    S FarmStateNow() const { return farm->CurrentState()->State(); }
    void SeedAll() {
        // Seeding enough plants can make the farm seed the rest by itself, so each plant is
        // checked again just before its turn.
        for (Plant* p : Plants())
            if (!p->IsSeeded()) p->SetIsSeeded(true);
    }
    void WaterAll() {
        // The full maximum is given to each plant, whatever water it already has.
        for (Plant* p : Plants()) p->Water(p->MaxHealth());
    }
    void CutAll() {
        // The damage equals the plant's current health, so one hit is enough at whatever stage it
        // stands.
        for (Plant* p : Plants()) p->ApplyDamage(p->Health(), false);
    }
    // Steps frames until the predicate holds; the number of frames it took, or -1.
    template <class P>
    int FramesUntil(P done, int limit = 2000) {
        // The condition is tested before each frame, so 0 means it already held. It is tested once
        // more after the last frame, so success on exactly that frame returns limit and not -1.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? limit : -1;
    }

    // Owns the clips; the animations only point at them.
    std::vector<std::unique_ptr<AnimationClip>> clips;
    // These pointers stay null until BuildFarm runs, so the helpers above need a built farm.
    Plant* plantTemplate = nullptr;
    Farm* farm = nullptr;
    FarmState_Empty* empty = nullptr;
    FarmState_Seeded* seeded = nullptr;
    FarmState_Watered* watered = nullptr;
    FarmState_Resting* resting = nullptr;
    FarmDataContainer* data = nullptr;
    UnlockReporter* reporter = nullptr;
    // Spawners and patches share one index, which is also the index into the rows given to
    // BuildFarm.
    std::vector<PlantSpawner*> spawners;
    std::vector<FarmPatch*> patches;
};

}  // namespace furrow::testing
