/*
 * Steers the worker to its target farm on every update until a trigger hit or the distance test
 * says it has arrived, then changes to the pick state. OnEnter subscribes to the trigger, the
 * callback only sets a flag, and OnUpdate acts on that flag.
 */
#include "game/stations/WorkerPickerState_GoToFarm.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/farming/Farm.h"
#include "game/stations/WorkerPickerState_Pick.h"
#include "game/stations/Worker_Picker.h"

namespace furrow {

void WorkerPickerState_GoToFarm::OnEnter() {
    hasReachedToFarm = false;
    // Dropped before adding, so a second entry can't leave two subscriptions.
    Unsubscribe();
    if (SimpleTrigger* t = simpleTrigger.Get()) {
        t->onTriggerEnterEvent.Add(this, &WorkerPickerState_GoToFarm::OnEnterredTrigger);
        subscribed_ = t;
    }
}

void WorkerPickerState_GoToFarm::OnExit() {
    if (Worker_Picker* w = worker.Get()) w->CanMove = false;
    Unsubscribe();
}

void WorkerPickerState_GoToFarm::OnDestroy() {
    Unsubscribe();
}

void WorkerPickerState_GoToFarm::Unsubscribe() {
    // Removes from the trigger it was added to, even if simpleTrigger has been set to another
    // since.
    if (SimpleTrigger* t = subscribed_.Get())
        t->onTriggerEnterEvent.Remove(this, &WorkerPickerState_GoToFarm::OnEnterredTrigger);
    subscribed_.Reset();
}

void WorkerPickerState_GoToFarm::OnEnterredTrigger(Collider* other) {
    if (!other || other->gameObject()->Tag() != "Farm") return;
    const Worker_Picker* w = worker.Get();
    // Without a target farm, a collider of any farm counts.
    if (w && w->TargetFarm && Farm::FromCollider(other) != w->TargetFarm.Get()) return;
    hasReachedToFarm = true;
}

void WorkerPickerState_GoToFarm::OnUpdate() {
    Worker_Picker* w = worker.Get();
    if (!w) return;
    Farm* farm = w->TargetFarm.Get();
    if (!hasReachedToFarm && farm && !Reached(farm->transform()->Position(), 0.5f)) {
        w->CanMove = true;
        w->Destination = farm->transform()->Position();
        w->Speed = w->linearSpeed + 5.0f;
        w->HandleTires();
        return;
    }
    // A missing target farm also ends up here.
    w->CanMove = false;
    if (w->state_Pick) w->ChangeState(w->state_Pick.Get());
}

}  // namespace furrow
