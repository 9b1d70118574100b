#pragma once
// A pooled effect whose particle system deactivates its object when it finishes (its stop
// action), which is what returns it to the pool.
#include "engine/math/Math.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class ParticleSystem;

class PooledParticleSystem : public PooledMonobehaviour {
public:
    ParticleSystem* MyParticleSystem() const { return myParticleSystem_.Get(); }

    // On the template: an active instance with its particles (children included) cleared.
    PooledParticleSystem* Create();
    PooledParticleSystem* Create(const Vector3& position);
    PooledParticleSystem* Create(Transform* position);
    void Create_Void(Transform* position) { Create(position); }

    void Awake() override;

private:
    Ref<ParticleSystem> myParticleSystem_;
};

}  // namespace furrow
