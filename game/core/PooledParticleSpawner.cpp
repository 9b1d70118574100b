/*
 * Asks the referenced template for a pooled effect, placed at a given point or at this object's
 * own position.
 */
#include "game/core/PooledParticleSpawner.h"

#include "engine/scene/Transform.h"
#include "game/core/PooledParticleSystem.h"

namespace furrow {

void PooledParticleSpawner::SpawnAtPosition(const Vector3& worldPosition) {
    particlePrefab->Create(worldPosition);
}

void PooledParticleSpawner::SpawnAtSelf() {
    SpawnAtPosition(transform()->Position());
}

}  // namespace furrow
