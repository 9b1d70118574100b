/*
 * Hands out pooled effects ready for reuse: each form of Create takes an active instance from the
 * template's pool and clears it, and the positioned forms then move it.
 */
#include "game/core/PooledParticleSystem.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace furrow {

void PooledParticleSystem::Awake() {
    myParticleSystem_ = GetComponent<ParticleSystem>();
}

PooledParticleSystem* PooledParticleSystem::Create() {
    auto* instance = Get<PooledParticleSystem>(true);
    if (!instance) return nullptr;
    // This is the instance's own system, found in its Awake; the template's particles are not
    // touched.
    instance->myParticleSystem_->Clear(true);
    return instance;
}

PooledParticleSystem* PooledParticleSystem::Create(const Vector3& position) {
    auto* instance = Create();
    if (instance) instance->transform()->SetPosition(position);
    return instance;
}

PooledParticleSystem* PooledParticleSystem::Create(Transform* position) {
    return Create(position->Position());
}

}  // namespace furrow
