/*
 * Brings farm triggers, tool changes, cargo changes and saved speed changes together in
 * UpdateSpeed, which works out the vehicle's target speed. Each calculation starts from the saved
 * speed and not from the current one, so halving never builds up. Awake connects the tool and
 * trigger events, and Start the saved values before setting the first speed. The target is reached
 * through a tween, or at once when no tweener is available.
 */
#include "game/vehicle/VehicleSpeedManager.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameResources.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/core/OnTriggerExitListener.h"
#include "game/core/OnTriggerStayListener.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmState_Resting.h"
#include "game/farming/ToolManager.h"
#include "game/splash/Tweener_Float.h"
#include "game/vehicle/VehicleMovement.h"

namespace furrow {

namespace {

// Working a farm halves the speed only up to this share of the cargo.
constexpr float kSlowLoadLimit = 0.85f;

}  // namespace

void VehicleSpeedManager::Awake() {
    movement = GetComponent<VehicleMovement>();
    toolManager = GetComponent<ToolManager>();
    if (ToolManager* tools = toolManager.Get())
        tools->ToolChanged.Add(this, &VehicleSpeedManager::OnToolChanged);
    if (auto* l = onTriggerEnterListener.Get())
        l->OnTrigger().AddListener(this, &VehicleSpeedManager::OnFarmEntered);
    // Stay shares the enter handler, so a farm unlocked while the vehicle is already inside still
    // takes effect.
    if (auto* l = onTriggerStayListener.Get())
        l->OnTrigger().AddListener(this, &VehicleSpeedManager::OnFarmEntered);
    if (auto* l = onTriggerExitListener.Get())
        l->OnTrigger().AddListener(this, &VehicleSpeedManager::OnFarmExited);
}

void VehicleSpeedManager::Start() {
    // Never removed here: the registry drops its listeners when the scene ends.
    if (PlayerSpeed::HasResourceObject())
        PlayerSpeed::Register(this, &VehicleSpeedManager::UpdateSpeed);
    if (PlayerResourceCount::HasResourceObject())
        PlayerResourceCount::Register(this, &VehicleSpeedManager::OnResourceCountChanged);
    Recompute();
}

void VehicleSpeedManager::OnDestroy() {
    if (ToolManager* tools = toolManager.Get())
        tools->ToolChanged.Remove(this, &VehicleSpeedManager::OnToolChanged);
    if (auto* l = onTriggerEnterListener.Get())
        l->OnTrigger().RemoveListener(this, &VehicleSpeedManager::OnFarmEntered);
    if (auto* l = onTriggerStayListener.Get())
        l->OnTrigger().RemoveListener(this, &VehicleSpeedManager::OnFarmEntered);
    if (auto* l = onTriggerExitListener.Get())
        l->OnTrigger().RemoveListener(this, &VehicleSpeedManager::OnFarmExited);
}

// This leaves currentFarm alone, and UpdateSpeed needs both: setting true without a farm does not
// slow the vehicle.
void VehicleSpeedManager::SetIsInFarm(bool value) {
    _isInFarm = value;
    Recompute();
}

void VehicleSpeedManager::OnFarmEntered(Collider* other) {
    if (_isInFarm) return;
    Farm* farm = Farm::FromCollider(other);
    if (!farm || !farm->HasUnlocked()) return;
    // The farm is stored first because SetIsInFarm recomputes the speed at once and reads it.
    currentFarm = farm;
    SetIsInFarm(true);
}

void VehicleSpeedManager::OnFarmExited(Collider* other) {
    if (!_isInFarm) return;
    // Any farm's volume: a vehicle still inside another one is put in it by the next stay.
    if (!Farm::FromCollider(other)) return;
    currentFarm = nullptr;
    SetIsInFarm(false);
}

void VehicleSpeedManager::OnToolChanged() {
    Recompute();
}

void VehicleSpeedManager::OnResourceCountChanged(int) {
    Recompute();
}

void VehicleSpeedManager::Recompute() {
    // Without a saved speed there is no base to work from, so the vehicle keeps the speed it has.
    if (!PlayerSpeed::HasResourceObject()) return;
    UpdateSpeed(PlayerSpeed::Value());
}

void VehicleSpeedManager::UpdateSpeed(float speed) {
    VehicleMovement* mover = movement.Get();
    if (!mover) return;
    const Farm* farm = currentFarm.Get();
    const ToolManager* tools = toolManager.Get();
    if (_isInFarm && farm && tools && tools->IsToolEquipped()) {
        const FarmState* state = farm->CurrentState();
        // Picking up means the farm's current state is its resting state and some produce still
        // lies on it.
        const bool pickingUp =
            state && state == farm->farmState_Resting.Get() && farm->AllResourceOnFarmCount > 0;
        // A capacity of 0 gives no share (inf or NaN), so it never slows the vehicle.
        const float load =
            PlayerResourceCount::HasResourceObject() && PlayerMaxCapacity::HasResourceObject()
                ? static_cast<float>(PlayerResourceCount::Value()) /
                      static_cast<float>(PlayerMaxCapacity::Value())
                : 0.0f;
        // With a capacity of 100 and a speed of 6, a load of 80 gives 3 while a load of 90 keeps
        // 6. If either cargo value is missing the load counts as 0, so the speed is halved.
        if (!pickingUp && load <= kSlowLoadLimit) speed *= 0.5f;
    }
    // The previous tween is stopped before a new speed is set, or both would write to the vehicle.
    if (Tweener_Float* running = tweener_FloatObject.Get()) {
        if (running->gameObject()->ActiveSelf()) running->Cancell();
        tweener_FloatObject = nullptr;
    }
    if (!tweener_FloatPrefab) {
        mover->SetLinearSpeed(speed);
        return;
    }
    Tweener_Float* tweener = Tweener_Float::Create(tweener_FloatPrefab.Get());
    if (!tweener) {
        mover->SetLinearSpeed(speed);
        return;
    }
    // The reference and the generation are set before Tween runs, so a completion called from
    // inside it would still clear the reference.
    tweener_FloatObject = tweener;
    const uint64_t generation = ++tweenGeneration_;
    // The callbacks hold Refs and check them when they run, since the vehicle or this manager may
    // be gone by then.
    Ref<VehicleMovement> target(mover);
    Ref<VehicleSpeedManager> self(this);
    // Starting from the vehicle's present speed avoids a jump: a change from 6 to 3 interrupted at
    // 4.5 goes on from 4.5.
    tweener->Tween(TweenValueHelper<float>(
        mover->LinearSpeed(), speed, speedChangeTime, false, speedChangeCurve,
        [target](float value) {
            if (VehicleMovement* m = target.Get()) m->SetLinearSpeed(value);
        },
        [self, generation] {
            VehicleSpeedManager* manager = self.Get();
            // If tween 1 reports its end after tween 2 has started, 1 does not match 2 and the
            // reference to the running tween stays.
            if (manager && manager->tweenGeneration_ == generation)
                manager->tweener_FloatObject = nullptr;
        }));
}

}  // namespace furrow
