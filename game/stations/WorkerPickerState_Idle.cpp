#include "game/stations/WorkerPickerState_Idle.h"

#include "engine/scene/Transform.h"
#include "game/farming/Farm.h"
#include "game/stations/PickerPatrolPoints.h"
#include "game/stations/WorkerPickerState_GoToFarm.h"
#include "game/stations/Worker_Picker.h"

namespace furrow {

void WorkerPickerState_Idle::OnEnter() {
    hasPickedPoint = false;
    patrolPoint.Reset();
}

void WorkerPickerState_Idle::OnExit() {
    if (Worker_Picker* w = worker.Get()) w->CanMove = false;
}

void WorkerPickerState_Idle::OnUpdate() {
    Worker_Picker* w = worker.Get();
    if (!w) return;
    // The first farm, in list order, with produce lying on it that the player is not working.
    if (Farm::AllResourceOnAllFarmsCount != 0) {
        for (Farm* farm : Farm::AllFarms()) {
            if (farm->DoesHavePicker || farm->AllResourceOnFarmCount == 0) continue;
            w->TargetFarm = farm;
            w->CanMove = false;
            if (w->goToFarm) w->ChangeState(w->goToFarm.Get());
            return;
        }
    }
    PickerPatrolPoints* patrol = PickerPatrolPoints::Instance();
    if (!hasPickedPoint || (patrolPoint && Reached(patrolPoint->Position(), 0.5f))) {
        w->CanMove = false;
        patrolPoint = patrol ? patrol->GetPoint(patrolPoint.Get()) : nullptr;
        hasPickedPoint = true;
    }
    // Without patrol points there is nowhere to wander: it waits where it is.
    if (!patrolPoint) return;
    w->CanMove = true;
    w->Destination = patrolPoint->Position();
    w->Speed = w->linearSpeed;
}

}  // namespace furrow
