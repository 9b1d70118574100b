/*
 * Connects a template to its pool and an instance back to it. Preloading and taking are called on
 * the template, which serves as the pool's key; an instance returns through OnDestroyEvent when
 * its object is switched off.
 */
#include "game/core/PooledMonobehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Pool.h"

namespace furrow {

void PooledMonobehaviour::PreLoad() {
    Pool::GetPool(this);
}

// Count matters only when this call creates the pool; an existing one is returned without growing.
void PooledMonobehaviour::PreLoad(int Count) {
    Pool::GetPool(this, Count);
}

void PooledMonobehaviour::OnDisable() {
    GameObject* go = gameObject();
    // When only a parent was switched off, ActiveSelf is still true and the instance stays out of
    // the pool. The flag switches the object itself off, so the check below passes.
    if (disableOnParentDisable && go->ActiveSelf()) go->SetActive(false);
    // Poolables placed by hand, or templates, have no pool to go back to.
    if (!go->ActiveSelf() && OnDestroyEvent) OnDestroyEvent();
}

PooledMonobehaviour* PooledMonobehaviour::TakeInstance(bool enable) {
    PooledMonobehaviour* instance = Pool::GetPool(this)->Take();
    if (instance && enable) instance->gameObject()->SetActive(true);
    return instance;
}

// Activation comes before parenting and placement, so code run by it sees the old transform. The
// reset leaves the scale as it was.
PooledMonobehaviour* PooledMonobehaviour::TakeInstance(Transform* parent, bool resetTransform) {
    PooledMonobehaviour* instance = TakeInstance(true);
    if (!instance) return nullptr;
    Transform* t = instance->transform();
    t->SetParent(parent, false);
    if (resetTransform) {
        t->SetLocalPosition(Vector3(0.0f));
        t->SetLocalRotation(QuatIdentity());
    }
    return instance;
}

PooledMonobehaviour* PooledMonobehaviour::TakeInstance(Transform* parent, const Vector3& position,
                                                       const Quaternion& rotation, bool enable) {
    PooledMonobehaviour* instance = TakeInstance(enable);
    if (!instance) return nullptr;
    Transform* t = instance->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    return instance;
}

}  // namespace furrow
