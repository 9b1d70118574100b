/*
 * Waters the seeded plants inside a sphere on each work tick while its pooled effects play. Equip
 * creates one effect for each holder that is set, and Unequip stops, detaches and forgets them, so
 * that they play out without the tool.
 */
#include "game/farming/Tool_Waterer.h"

#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/core/PooledParticleSystem.h"
#include "game/farming/Plant.h"

namespace furrow {

void Tool_Waterer::Equip(ToolManager* owner) {
    Tool::Equip(owner);
    if (PooledParticleSystem* prefab = waterParticlePrefab.Get()) {
        for (const Ref<Transform>& holder : particleHolders) {
            if (!holder) continue;
            PooledParticleSystem* effect = prefab->Create();
            if (!effect) continue;
            Transform* t = effect->transform();
            t->SetParent(holder.Get(), false);
            // A pooled effect may still carry the local pose of its last use, so position,
            // rotation and scale are all reset to match the holder.
            t->SetLocalPosition(Vector3(0.0f));
            t->SetLocalRotation(QuatIdentity());
            t->SetLocalScale(Vector3(1.0f));
            if (ParticleSystem* system = effect->MyParticleSystem()) system->Play();
            particles.emplace_back(effect);
        }
    }
    // Comes after the effects are listed: the first tick may already put the tool away, and
    // Unequip stops only the effects it finds in particles.
    StartWorking();
}

void Tool_Waterer::Unequip() {
    // Detached before the tool goes inactive: a pooled effect under an inactive parent would
    // be cut off and sent back to its pool instead of playing out.
    for (const Ref<PooledParticleSystem>& p : particles) {
        PooledParticleSystem* effect = p.Get();
        if (!effect) continue;
        if (ParticleSystem* system = effect->MyParticleSystem()) system->Stop();
        effect->transform()->SetParent(nullptr, true);
    }
    particles.clear();
    Tool::Unequip();
}

int Tool_Waterer::Query(Collider** buffer, int capacity) {
    if (!sphereCastPos) return 0;
    return Physics::OverlapSphereNonAlloc(sphereCastPos->Position(), toolRadious, buffer, capacity,
                                          plantsLayer);
}

void Tool_Waterer::WorkOn(Plant& plant) {
    // A fully watered plant is left alone, so further ticks over it neither add health nor call
    // AutoWater again.
    if (!plant.IsSeeded() || plant.IsWatered()) return;
    // Adds to the current health: with waterAmount at 3, a plant at 4 gets SetHealth(7).
    plant.Water(waterAmount);
    plant.AutoWater();
}

}  // namespace furrow
