/*
 * Seeds the plants inside a capsule on each work tick and plays its particle systems just before
 * the query.
 */
#include "game/farming/Tool_Seeder.h"

#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/farming/Plant.h"

namespace furrow {

void Tool_Seeder::Equip(ToolManager* owner) {
    Tool::Equip(owner);
    // Cleared before StartWorking, whose first tick plays them; the other order would wipe out
    // that first burst.
    for (const Ref<ParticleSystem>& p : particles)
        if (ParticleSystem* system = p.Get()) system->Clear();
    StartWorking();
}

void Tool_Seeder::BeforeWork() {
    for (const Ref<ParticleSystem>& p : particles)
        if (ParticleSystem* system = p.Get()) system->Play();
}

int Tool_Seeder::Query(Collider** buffer, int capacity) {
    if (!capsulStartPoint || !capsulEndPoint) return 0;
    return Physics::OverlapCapsuleNonAlloc(capsulStartPoint->Position(), capsulEndPoint->Position(),
                                           toolRadious, buffer, capacity, plantsLayer);
}

void Tool_Seeder::WorkOn(Plant& plant) {
    // Later ticks find the same plants again, so those already seeded are skipped.
    if (!plant.IsSeeded()) plant.SetIsSeeded(true);
}

}  // namespace furrow
