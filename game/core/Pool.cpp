#include "game/core/Pool.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/content/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace furrow {

std::unordered_map<uint64_t, Pool::Entry>& Pool::Pools() {
    static std::unordered_map<uint64_t, Entry> pools;
    return pools;
}

Pool* Pool::Find(PooledMonobehaviour* prefab) {
    if (!prefab || !prefab->IsAlive()) throw DeadHandleError();
    auto& pools = Pools();
    auto it = pools.find(prefab->InstanceId());
    if (it == pools.end()) return nullptr;
    if (!it->second.pool) {
        pools.erase(it);
        return nullptr;
    }
    return it->second.pool.Get();
}

Pool* Pool::Create(PooledMonobehaviour* prefab, int count) {
    Pool* pool = GameObject::Create("Pool-" + prefab->gameObject()->Name())->AddComponent<Pool>();
    pool->prefab = prefab;
    // Registered before filling, so an instance that asks for its own template while being
    // made finds this pool instead of starting a second one.
    Pools()[prefab->InstanceId()] = {prefab, pool};
    pool->GrowPool(count);
    return pool;
}

Pool* Pool::GetPool(PooledMonobehaviour* prefab) {
    if (Pool* pool = Find(prefab)) return pool;
    return Create(prefab, prefab->InitialPoolSize());
}

Pool* Pool::GetPool(PooledMonobehaviour* prefab, int WarmupCount) {
    if (Pool* pool = Find(prefab)) return pool;
    return Create(prefab, WarmupCount);
}

Pool* Pool::Reserve(PooledMonobehaviour* prefab, int count) {
    if (!prefab) return nullptr;
    Pool* pool = GetPool(prefab);
    pool->reserved_ += std::max(count, 0);
    if (pool->made_ < pool->reserved_) pool->GrowPool(pool->reserved_ - pool->made_);
    return pool;
}

void Pool::ForEachObjectInPlay(const World& world, const std::function<bool(GameObject*)>& visit) {
    world.ForEachLoadedObject(true, visit,
                              [](const GameObject* root) { return root->GetComponent<Pool>() != nullptr; });
}

void Pool::MakePool(PooledMonobehaviour* prefab, bool /*IsParticle*/) {
    GetPool(prefab);
}

void Pool::InitPool() {
    Pools().clear();
}

void Pool::CleanPool() {
    // Cleaning destroys objects and edits the registry: walk a copy.
    const auto pools = Pools();
    for (const auto& [key, entry] : pools) {
        if (!entry.prefab || !entry.prefab->OneTimeUse) continue;
        log::Info("Cleaning : " + entry.prefab->gameObject()->Name());
        if (entry.pool) entry.pool->Clean();
        Pools().erase(key);
    }
}

PooledMonobehaviour* Pool::Take() {
    for (;;) {
        // A template with initialPoolSize 0 still refills by one.
        if (AvailableCount() == 0) GrowPool(std::max(1, prefab->InitialPoolSize()));
        if (AvailableCount() == 0) return nullptr;
        Ref<PooledMonobehaviour> next = std::move(objects[objectsHead_++]);
        if (objectsHead_ == objects.size()) {
            objects.clear();
            objectsHead_ = 0;
        }
        // An instance destroyed with a parent returned itself on the way out.
        if (next) {
            next->waitingInPool_ = false;
            return next.Get();
        }
    }
}

void Pool::GrowPool(int Count) {
    int made = 0;
    for (int i = 0; i < Count; ++i) {
        auto* instance = Instantiate(prefab.Get());
        if (!instance) continue;
        ++made_;
        ++made;
        GameObject* go = instance->gameObject();
        go->SetName(go->Name() + " " + std::to_string(i));
        instance->OnDestroyEvent = [pool = Ref<Pool>(this),
                                    self = Ref<PooledMonobehaviour>(instance)] {
            if (pool && self) pool->AddObjectToAvailable(self.Get());
        };
        const size_t before = AvailableCount();
        instance->ObjectInitiated();
        go->SetActive(false);
        // An instance that never became active gets no disable hook (an inactive template):
        // without this it would never be available and every Get would grow the pool again.
        if (AvailableCount() == before) AddObjectToAvailable(instance);
    }
    // Every instance may come back at once: the lists that take them back never grow in play.
    objects.reserve(static_cast<size_t>(made_) + objectsHead_);
    disabledObjects.reserve(static_cast<size_t>(made_));
    gathering_.reserve(static_cast<size_t>(made_));
    // Pooled instances switch their physics on and off all through play; each has the
    // template's bodies and colliders.
    if (PhysicsSystem* physics = PhysicsSystem::Current(); physics && made > 0) {
        const GameObject* model = prefab->gameObject();
        physics->ReserveRecords(made * static_cast<int>(model->GetComponentsInChildren<Rigidbody>(true).size()),
                                made * static_cast<int>(model->GetComponentsInChildren<Collider>(true).size()));
    }
}

void Pool::AddObjectToAvailable(PooledMonobehaviour* instance) {
    instance->waitingInPool_ = true;
    disabledObjects.emplace_back(instance);
    // The taken front is dropped before the list would have to grow.
    if (objectsHead_ > 0 && objects.size() == objects.capacity()) {
        objects.erase(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(objectsHead_));
        objectsHead_ = 0;
    }
    objects.emplace_back(instance);
}

void Pool::Clean() {
    for (const auto& instance : disabledObjects)
        if (instance) Destroy(instance->gameObject());
    disabledObjects.clear();
    Destroy(gameObject());
}

void Pool::Update() {
    if (disabledObjects.empty()) return;
    // Re-parenting may run hooks that return more instances; those wait for the next frame.
    std::swap(gathering_, disabledObjects);
    Transform* home = transform();
    for (const auto& instance : gathering_)
        // One taken out again since it came back belongs to its user now, even hidden there.
        if (instance && instance->waitingInPool_ && !instance->gameObject()->ActiveInHierarchy())
            instance->transform()->SetParent(home, false);
    gathering_.clear();
}

}  // namespace furrow
