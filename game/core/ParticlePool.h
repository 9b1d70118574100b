#pragma once
// A pooled effect that is handed back by Finish rather than by deactivation: its instances
// stay active while they wait in the pool. For editor-wired effects.
#include "engine/math/Math.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class ParticleSystem;
class Pool;

class ParticlePool : public PooledMonobehaviour {
public:
    Ref<ParticleSystem> Particle;
    float ParticleDuration = 1.0f;  // seconds until an automatic Finish

    // On the template: an instance at local position pos, scaled by size, playing; with Auto
    // it finishes itself after ParticleDuration.
    ParticlePool* Play(const Vector3& pos, float size, bool Auto);
    void CountDown();
    void Finish();
    void PlayOneTimeUse();
    void Attach(Transform* target);
    void SetForward(const Vector3& Direction);

    // A fresh instance goes straight into the queue.
    void ObjectInitiated() override;
    // Deactivation does not return it; only Finish does.
    void OnDisable() override {}

private:
    Ref<Pool> pool;
};

}  // namespace furrow
