#pragma once
// Spawns a pooled effect where it is told to; for editor wiring and animation events.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class PooledParticleSystem;

class PooledParticleSpawner : public Component {
public:
    Ref<PooledParticleSystem> particlePrefab;

    void SpawnAtPosition(const Vector3& worldPosition);
    void SpawnAtSelf();
};

}  // namespace furrow
