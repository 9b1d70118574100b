/*
 * Plays pooled effects: Play, called on the template, takes an instance, places it and starts it,
 * and Finish stops it and returns it through OnDestroyEvent.
 */
#include "game/core/ParticlePool.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/core/Pool.h"

namespace furrow {

ParticlePool* ParticlePool::Play(const Vector3& pos, float size, bool Auto) {
    if (!pool) pool = Pool::GetPool(this);
    auto* instance = Get<ParticlePool>(true);
    if (!instance) return nullptr;
    instance->transform()->SetLocalScale(Vector3(size));
    instance->transform()->SetLocalPosition(pos);
    instance->Particle->Play();
    if (Auto) instance->CountDown();
    return instance;
}

void ParticlePool::CountDown() {
    // The pointer and duration are parameters, not captures: a coroutine copies its parameters
    // into its frame, while captures would die with this temporary lambda at the first wait.
    StartCoroutine([](ParticlePool* self, float seconds) -> Routine {
        co_await WaitForSeconds(seconds);
        self->Finish();
    }(this, ParticleDuration));
}

void ParticlePool::Finish() {
    Particle->Stop();
    if (OnDestroyEvent) OnDestroyEvent();
}

void ParticlePool::PlayOneTimeUse() {
    CountDown();
    Particle->Play();
}

void ParticlePool::Attach(Transform* target) {
    Transform* t = transform();
    t->SetParent(target);
    t->SetLocalPosition(Vector3(0.0f));
    t->SetLocalRotation(QuatIdentity());
    t->SetLocalScale(Vector3(1.0f));
}

void ParticlePool::SetForward(const Vector3& Direction) {
    transform()->SetForward(Direction);
}

// Pool::GrowPool sets OnDestroyEvent before calling this, then sees the available count rise and
// so does not queue the instance a second time.
void ParticlePool::ObjectInitiated() {
    if (OnDestroyEvent) OnDestroyEvent();
}

}  // namespace furrow
