/*
 * Damages each plant found in a capsule once per work tick. Equip runs the base version first,
 * because that activates the object and creates the wait the work routine suspends on.
 */
#include "game/farming/Tool_Harvester.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/farming/Plant.h"

namespace furrow {

void Tool_Harvester::Equip(ToolManager* owner) {
    Tool::Equip(owner);
    StartWorking();
}

int Tool_Harvester::Query(Collider** buffer, int capacity) {
    // A capsule needs both ends; with either unset the tick finds no plants.
    if (!capsulStartPoint || !capsulEndPoint) return 0;
    return Physics::OverlapCapsuleNonAlloc(capsulStartPoint->Position(), capsulEndPoint->Position(),
                                           toolRadious, buffer, capacity, plantsLayer);
}

void Tool_Harvester::WorkOn(Plant& plant) {
    plant.ApplyDamage(damage, false);
}

}  // namespace furrow
