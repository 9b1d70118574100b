/*
 * Builds in code what a pickup needs to pop, be pulled in and be counted, so the fixtures that
 * inherit it do not depend on shipped content. BuildKit comes first: it fills the shared data,
 * makes the template and brings the stored values to life. MakeVehicle is called by a test when it
 * wants a collector, and Drive then moves that vehicle into contact. The template and its
 * instances point at the kit's own members, so the level has to be taken down before the kit goes.
 */
#pragma once
// The parts every pickup fixture needs: a plant pickup template of wheat with its splash
// data and vanishing clip, the stored game values, and the player's vehicle with its collector.
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/GameResourceManager.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/produce/PickupManager.h"
#include "game/produce/PlantResourcePickUp.h"
#include "game/produce/PlayerInventory.h"
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow::testing {

struct PickupKit {
    // Pop and flights last 0.5 s; capacity 100, nothing carried.
    void BuildKit(World& world) {
        // Both ends of the range are equal, which leaves nothing to chance: each flight using this
        // data lasts exactly 0.5 s, or five frames of 0.1 s.
        for (auto* data : {&popPos, &popRot, &absorbPos, &absorbRot, &absorbScale})
            data->durationRange = Vector2(0.5f, 0.5f);
        // The pickup plays its vanishing clip by this name, so the two must match.
        vanish.SetName("Pickup_Deactivate");
        vanish.length = 1.0f;
        item.id = "wheat";
        item.pickupPrefab = MakeTemplate(world);

        // Stored before the registry comes alive below, so amounts left by an earlier test do not
        // carry over.
        Prefs::SetInt("PlayerMaxCapacity", 100);
        Prefs::SetInt("PlayerResourceCount", 0);
        capacity.defaultValue = 100;
        GameObject* values = GameObject::Create("GameValues");
        // Kept inactive while it is filled, so the registry starts up with its fields already set.
        values->SetActive(false);
        auto* registry = values->AddComponent<GameResourceManager>();
        registry->playerMaxCapacity = &capacity;
        registry->playerResourceCount = &count;
        values->SetActive(true);
    }

    GameObject* MakeTemplate(World& world) {
        GameObject* go = world.PrototypeScene().CreateObject("Pickup_Wheat");
        auto* body = go->AddComponent<Rigidbody>();
        // The flights move the pickup, not forces. The body is still needed for trigger contacts,
        // as the vehicle has none.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* trigger = go->AddComponent<SphereCollider>();
        trigger->SetRadius(0.3f);
        trigger->SetIsTrigger(true);
        auto* animation = go->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->clips.push_back(&vanish);
        GameObject* model = world.PrototypeScene().CreateObject("Graphics");
        model->transform()->SetParent(go->transform(), false);
        auto* pickup = go->AddComponent<PlantResourcePickUp>();
        pickup->myAnimation = animation;
        pickup->triggerCollider = trigger;
        // A share of the pop, not seconds: with a 0.5 s pop the trigger opens from 0.25 s on.
        pickup->absorbableThreshold = 0.5f;
        // Long enough that pickups do not vanish unless a test shortens it.
        pickup->timeout = 100.0f;
        pickup->graphics = model->AddComponent<PickupGraphics>();
        pickup->splashPosData = &popPos;
        pickup->splashRotData = &popRot;
        pickup->absorbSplashPosData = &absorbPos;
        pickup->absorbSplashRotData = &absorbRot;
        pickup->absorbSplashScaleData = &absorbScale;
        pickup->inventoryItem = &item;
        pickupTemplate = pickup;
        return go;
    }

    // The vehicle far from everything; Drive moves it.
    void MakeVehicle(float absorbDuration, float reach = 1.5f) {
        // The reach is the radius of the vehicle's trigger. A pickup's own trigger adds 0.3 to the
        // distance at which they touch.
        GameObject* go = GameObject::Create("Vehicle");
        go->SetActive(false);
        go->transform()->SetPosition(Vector3(50, 0, 50));
        auto* trigger = go->AddComponent<SphereCollider>();
        trigger->SetRadius(reach);
        trigger->SetIsTrigger(true);
        auto* listener = go->AddComponent<OnTriggerEnterListener>();
        inventory = go->AddComponent<PlayerInventory>();
        collector = go->AddComponent<PickupManager>();
        collector->pickupAbsorbDuration = absorbDuration;
        collector->onTriggerEnterListener = listener;
        go->SetActive(true);
    }
    // Jumps there without passing the points between. The contact is noticed when frames next run.
    void Drive(const Vector3& to) { collector->transform()->SetPosition(to); }
    int Wheat() const { return inventory->GetItemAmount(item); }

    SplashData3D popPos, popRot, absorbPos, absorbRot, absorbScale;
    AnimationClip vanish;
    ScriptableInventoryItem item;
    PlayerMaxCapacity capacity;
    PlayerResourceCount count;
    PlantResourcePickUp* pickupTemplate = nullptr;
    PlayerInventory* inventory = nullptr;
    PickupManager* collector = nullptr;
};

}  // namespace furrow::testing
